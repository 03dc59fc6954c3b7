// Traps: who a trap or a pit catches, who gets free of it, what is left on
// the ground, and the player's covering and improving of traps.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/base/death_cause.h"
#include "ndv/creatures/combat_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/creature_attacks.h"
#include "ndv/creatures/creature_names.h"
#include "ndv/creatures/wounds.h"
#include "ndv/items/rituals.h"
#include "ndv/items/trap_setting.h"
#include "ndv/items/traps.h"
#include "ndv/items/water_skills.h"
#include "ndv/world/move_check.h"
#include "ndv/world/player_movement.h"
#include "ndv/items/tests/pack_fixture.h"
#include "ndv/tests/support/recorded_deaths.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

class TrapTest : public PackTest {
 protected:
  static constexpr int kX = 46, kY = 24;
  void SetUp() override {
    PackTest::SetUp();
    shell_calls.spend_time = record_time;
    trap_calls = {player_hit, damage_creature, creature_note};
  }
  void TearDown() override {
    ndv::testing::fill_test_call_tables();
    PackTest::TearDown();
  }
  // A trap object of the subtype set on the cell.
  static int set_trap_object(int subtype) {
    object_store.new_object = cleared_object_record(kClassTool);
    record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, "Loop snare");
    object_store.new_object.type = 12;
    object_store.new_object.days = uint8_t(subtype);
    add_thing(kThingTrap, kX, kY, create_object(0), 0);
    return find_thing(kThingTrap, kX, kY);
  }
  // A creature of slot 0 standing on the trap's cell.
  static Creature& animal(uint8_t body, int size, int wits, int strength, int skill) {
    Creature& c = scene_creatures.creature_table[0];
    c = Creature{};
    c.body = body;
    std::strcpy(c.shown_name, "Beast");
    c.size = uint8_t(size);
    c.intelligence = uint8_t(wits);
    c.strength = uint8_t(strength);
    c.dexterity = uint8_t(skill);
    add_thing(kThingCreature, kX, kY, creature_id(0), 1);
    return c;
  }
};

TEST_F(TrapTest, ACaughtCreatureGetsFreeByItsStrengthAndTheTrap) {
  struct Case {
    const char* what;
    int subtype;
    uint8_t body;
    int size, wits, strength, skill;
    int free;
  } const cases[] = {
      {"wolf, strength 12, snare", 1, kBodyWolf, 30, 3, 12, 3, 1},
      {"hare, all 3, snare", 1, kBodyHare, 3, 3, 3, 3, 0},
      {"fox, all 7, size 6, snare", 1, kBodyFox, 6, 7, 7, 7, 1},
      {"fox, all 7, size 5, snare", 1, kBodyFox, 5, 7, 7, 7, 0},
      {"bear, size 30, subtype 2", 2, kBodyBear, 30, 7, 9, 7, 1},
      {"wolf, size 25, subtype 2", 2, kBodyWolf, 25, 7, 9, 7, 0},
      {"elk, strength 16, big lever", 3, kBodyDeer, 40, 3, 16, 3, 1},
      {"elk, strength 15, size 18, big lever", 3, kBodyDeer, 18, 7, 15, 7, 0},
      {"hare in a fox trap", 4, kBodyHare, 3, 3, 3, 3, 1},
      {"fox in a fox trap", 4, kBodyFox, 40, 20, 30, 20, 0},
  };
  for (const Case& c : cases) {
    pc::reset_scene_state();
    const int trap = set_trap_object(c.subtype);
    animal(c.body, c.size, c.wits, c.strength, c.skill);
    EXPECT_EQ(escape_trap(trap, 0), c.free) << c.what;
    // Who gets free leaves the trap sprung, lying there to be picked up.
    EXPECT_EQ(find_thing(kThingTrap, kX, kY) == kNone, c.free == 1) << c.what;
    EXPECT_EQ(find_thing(kThingItem, kX, kY) != kNone, c.free == 1) << c.what;
  }
}

TEST_F(TrapTest, AFoxTrapHoldsABaitedFoxAndSpringsEmptyUnderAHare) {
  set_trap_object(4);
  object_store.new_object = cleared_object_record(kClassFood);
  record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, "Raw elk meat");
  object_store.new_object.type = 4;
  add_thing(kThingItem, kX, kY, create_object(0), 1);
  animal(kBodyFox, 6, 5, 5, 5);
  spring_trap(0, kX, kY);
  EXPECT_TRUE(told("Clang!"));
  EXPECT_NE(find_thing(kThingTrap, kX, kY), kNone);
  EXPECT_EQ(combat.wound_from_trap, 0);

  pc::reset_scene_state();
  set_trap_object(4);  // no bait
  animal(kBodyFox, 6, 5, 5, 5);
  spring_trap(0, kX, kY);
  EXPECT_EQ(find_thing(kThingTrap, kX, kY), kNone);

  pc::reset_scene_state();
  set_trap_object(4);
  add_thing(kThingItem, kX, kY, create_object(0), 1);
  animal(kBodyHare, 3, 3, 3, 3);
  spring_trap(0, kX, kY);
  EXPECT_EQ(find_thing(kThingTrap, kX, kY), kNone);
  const int lying = find_thing(kThingItem, kX, kY);
  ASSERT_NE(lying, kNone);
  EXPECT_EQ(name_of(thing_list[size_t(lying)].id), "Loop snare");
}

TEST_F(TrapTest, SmallCreaturesAndCompanionsPassTraps) {
  // A covered pit under a hare stays covered and holds nothing.
  add_thing(kThingTrap, kX, kY, 1, 10);
  animal(kBodyHare, 3, 3, 3, 3);
  spring_trap(0, kX, kY);
  EXPECT_EQ(thing_list[size_t(find_thing(kThingTrap, kX, kY))].count, 10);
  EXPECT_EQ(escape_trap(find_thing(kThingTrap, kX, kY), 0), 1);
  // A leashed dog walks over a set snare.
  pc::reset_scene_state();
  const int trap = set_trap_object(1);
  animal(kBodyDog, 20, 3, 3, 3).relation = kRelationLeashed;
  spring_trap(0, kX, kY);
  EXPECT_FALSE(told("Clang!"));
  EXPECT_EQ(escape_trap(trap, 0), 1);
  EXPECT_NE(find_thing(kThingTrap, kX, kY), kNone);
}

TEST_F(TrapTest, AWolfStaysInAPitAndAManClimbsOut) {
  add_thing(kThingTrap, kX, kY, 1, 10);
  animal(kBodyWolf, 30, 3, 12, 3);
  spring_trap(0, kX, kY);
  const int pit = find_thing(kThingTrap, kX, kY);
  EXPECT_EQ(thing_list[size_t(pit)].count, 0);
  EXPECT_EQ(escape_trap(pit, 0), 0);
  animal(kBodyHuman, 30, 3, 12, 3);
  EXPECT_EQ(escape_trap(pit, 0), 1);
}

TEST_F(TrapTest, ThePlayerFallsIntoACoveredPitAndClimbsOut) {
  add_thing(kThingTrap, kX, kY, 1, 10);
  spring_trap(kTrapVictimPlayer, kX, kY);
  EXPECT_EQ(notebox_state.lastnote, ":You drop into a trap-pit!");
  const int pit = find_thing(kThingTrap, kX, kY);
  EXPECT_EQ(thing_list[size_t(pit)].count, 0);
  EXPECT_EQ(escape_trap(pit, kTrapVictimPlayer), 1);
  EXPECT_EQ(notebox_state.lastnote, ":You manage to climb up from the pit.");
  EXPECT_NE(find_thing(kThingTrap, kX, kY), kNone);  // a pit stays
}

// The traps on the player's way: a covered pit takes one step, a snare holds
// him one step and then lies there sprung.
TEST_F(TrapTest, StepsIntoAPitAndASnare) {
  player.speed = player.endurance = 10;
  player_position.player_x = kX - 1;
  player_position.player_y = kY;
  player_position.player_heading = 0;  // east
  add_thing(kThingTrap, kX, kY, 1, 10);
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, kX);
  EXPECT_TRUE(told(":You drop into a trap-pit!"));
  EXPECT_EQ(thing_list[size_t(find_thing(kThingTrap, kX, kY))].count, 0);
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, kX + 1);
  EXPECT_TRUE(told(":You manage to climb up from the pit."));

  pc::reset_scene_state();
  player_position.player_x = kX - 1;
  set_trap_object(1);
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, kX);
  EXPECT_TRUE(told(":Trap snaps around your foot!"));
  EXPECT_EQ(death_cause.damage_cause, "Wounded by trap");
  move_player(1, 0, "");
  EXPECT_TRUE(told(":You manage to loosen the trap and set yourself free."));
  EXPECT_EQ(find_thing(kThingTrap, kX, kY), kNone);
  EXPECT_NE(find_thing(kThingItem, kX, kY), kNone);
}

// Held in a trap, he bumps into a thicket: he gets free of it (or climbs out
// of the pit) at that step as at any other, and the trap that held him does
// not bite again, however often he bumps.
TEST_F(TrapTest, ABlockedStepFreesAHeldManAndTheTrapBitesNoMore) {
  static int blows = 0;
  trap_calls.player_hit = [](int, int, int, int) { ++blows; };
  constexpr int kThicket = 40;
  terrain_state.terrain_types[kThicket].flags = kTerrainBlocksMove;
  const struct Case {
    const char* trap;
    std::function<void()> lay;
    const char* caught;
    const char* freed;
  } cases[] = {
      {"a big lever-trap", [] { set_trap_object(3); }, ":Trap snaps around your foot!",
       ":You manage to loosen the trap and set yourself free."},
      {"a pit of poles", [] { add_thing(kThingTrap, kX, kY, 2, 10); }, ":You drop into a trap-pit with pointed poles!",
       ":You manage to climb up from the pit."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trap);
    pc::reset_scene_state();
    notebox_flags.recent.clear();
    blows = 0;
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    set_terrain(kX + 1, kY, kThicket);
    player.speed = player.endurance = 10;
    player_position.player_x = kX - 1;
    player_position.player_y = kY;
    player_position.player_heading = 0;  // east
    c.lay();
    move_player(1, 0, "");
    ASSERT_EQ(player_position.player_x, kX);
    EXPECT_TRUE(told(c.caught));
    EXPECT_EQ(blows, 1);
    for (int bump = 0; bump < 3; ++bump) {
      notebox_flags.recent.clear();
      move_player(1, 0, "");
      EXPECT_EQ(player_position.player_x, kX) << "the thicket lets nobody by";
      EXPECT_FALSE(told(c.caught)) << "bump " << bump;
      if (bump == 0) {
        EXPECT_TRUE(told(c.freed));
      }
    }
    EXPECT_EQ(blows, 1) << "the trap hurt him once";
  }
}

// A creature held in a snare tries to get free at a step it cannot take, too.
TEST_F(TrapTest, ACreatureHeldInASnareTriesToGetFreeAtABlockedStep) {
  constexpr int kThicket = 40;
  terrain_state.terrain_types[kThicket].flags = kTerrainBlocksMove;
  set_terrain(kX + 1, kY, kThicket);
  set_trap_object(1);
  animal(kBodyWolf, 30, 3, 12, 3);
  EXPECT_EQ(check_move(0, kX, kY, kX + 1, kY), kMoveBlocked);
  EXPECT_EQ(find_thing(kThingTrap, kX, kY), kNone) << "the wolf broke free of the snare";
  EXPECT_NE(find_thing(kThingItem, kX, kY), kNone);
}

TEST_F(TrapTest, TrapsAreCoveredAndPitsGetPoles) {
  player_position.player_x = kX - 1;
  player_position.player_y = kY;
  const Key right = extended(pc::scan::kRight);
  add_thing(kThingTrap, kX, kY, 1, 0);
  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  improve_trap(0);
  EXPECT_EQ(thing_list[size_t(find_thing(kThingTrap, kX, kY))].count, 10);
  EXPECT_EQ(notebox_state.lastnote, ":You cover up the trap with pine twigs and moss.");
  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  improve_trap(1);
  EXPECT_EQ(notebox_state.lastnote, "!You can only improve not covered pit-type traps!");
  thing_list[size_t(find_thing(kThingTrap, kX, kY))].count = 0;
  carry("Hunting knife", kClassWeapon, 0.5f, 1,
        [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "DAGGER"); });
  carry("Wooden stake", kClassTimber, 2.2f, 6);
  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  ASSERT_NO_FATAL_FAILURE(keys("ab "));
  improve_trap(1);
  EXPECT_EQ(thing_list[size_t(find_thing(kThingTrap, kX, kY))].id, 2);
  EXPECT_EQ(notebox_state.lastnote, ":You set sharp poles at the bottom of the pit.");
  EXPECT_EQ(spent.size(), 2u);
  // Escape at the direction takes a trap beside the player.
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  improve_trap(0);
  EXPECT_EQ(notebox_state.lastnote, ":You cover up the trap with pine twigs and moss.");
  pc::reset_scene_state();
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  improve_trap(0);
  EXPECT_EQ(notebox_state.lastnote, "!There is no trap!");
}

// A pit of poles kills a man who has no toughness left: the step that led
// into it ends with his death. Nothing is asked of him or told him after it:
// not whether to leave the map at its edge, not that the swim or the pikes'
// ride brought him over.
TEST_F(TrapTest, APitOfPolesThatKillsEndsTheWayThatLedIntoIt) {
  const RecordedDeaths deaths;
  constexpr int kDeep = 9, kEdge = 69;
  terrain_state.terrain_types[kDeep].flags = kTerrainWaterSurface | kTerrainWater;
  struct Case {
    const char* way;
    int pit_x;
    bool water;
    const char* keys;  // the direction chosen, or the answer to a question he should not be asked
    std::function<void()> go;
    const char* told_after;  // what the way tells when it ends well (a note's code or its text)
  } const cases[] = {
      {"a step onto the local map's edge", kEdge, false, "n", [] { move_player(1, 0, ""); },
       ":Leave this map and exit back to the wilderness (Y/N)? "},
      {"a swim across a river", kX, true, "6", swim_across, "*SI"},
      {"a ride on the pikes", kX, true, "6", ride_giant_pikes, "Move normally to explore waterways."},
  };
  record_bytes::set_text(player.map_name, sizeof player.map_name, "TAA4523");  // a local map
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    pc::reset_scene_state();
    deaths.again();
    notebox_flags.recent.clear();
    notebox_state.notebox_lines = 0;
    movement_flags = {};
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    if (c.water) set_terrain(c.pit_x, kY, kDeep);
    player.endurance = 0;
    player.posture = kPostureStanding;
    player_position.player_x = c.pit_x - 1;
    player_position.player_y = kY;
    player_position.player_heading = 0;  // east
    add_thing(kThingTrap, c.pit_x, kY, 2, 10);  // covered, with poles
    ASSERT_NO_FATAL_FAILURE(keys(c.keys));
    c.go();
    pc::keyboard_flush();
    EXPECT_EQ(deaths.causes(), std::vector<std::string>{"You got a fatal wound."});
    EXPECT_TRUE(told(":You drop into a trap-pit with pointed poles!"));
    const std::string after = c.told_after[0] == '*' ? note(c.told_after) : c.told_after;
    EXPECT_FALSE(told(after)) << after;
  }
  pc::reset_run_state();
}

}  // namespace
}  // namespace ndv::testing
