// The attack keys: melee blows and their refusals, the struck trap and the
// kicked fence, the repeat key, throwing and shooting.
#include "ndv/tests/support/call_tables_filled.h"
#include "ndv/tests/support/recorded_deaths.h"
#include "ndv/creatures/player_attack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/base/shell_calls.h"
#include "ndv/base/turn_flags.h"
#include "ndv/creatures/combat_state.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "platform/bios/keyboard_internal.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

// A turn flag no command writes: the command left it alone.
constexpr uint8_t kUntouched = 7;
// Holds the last code given to the recorded shell_calls.task_event. SetUp sets it back to 0, so a
// throw that reports code 14 can be told apart from one that reported nothing.
int course_event = 0;
// Minutes asked for by the last recorded spend_time call. It stays -1 when spend_time was never
// called, and the crossbow test relies on that.
int spent_minutes = -1;
// Value the recorded spend_time hands back. SetUp resets it to 1 before each test.
int spend_result = 1;

// Each test starts with the note catalogue loaded, the player at 40,20 on a local map covered
// everywhere by terrain 250, and recorders standing in for task events and time spent.
class AttackKeys : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // The catalogue file is copied into the machine's drive before load_notes, so the refusals can
    // be checked against the real note texts.
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "notes.std", drive() / "notes.std");
    load_notes();
    pc::reset_run_state();
    scripted_results = {};
    notebox_state.lastnote.clear();
    // A refusal that never writes the turn flag leaves kUntouched, while one that writes 0 shows
    // up as 0. The two cases are checked separately.
    turn_flags.turn_used = kUntouched;
    course_event = 0;
    spent_minutes = -1;
    spend_result = 1;
    // The tables are filled first and then two entries are replaced. Filling them afterwards would
    // overwrite the recorders.
    ndv::testing::fill_test_call_tables();
    shell_calls.task_event = [](int code) {
      course_event = code;
      return 0;
    };
    shell_calls.spend_time = [](int minutes, std::string_view) {
      spent_minutes = minutes;
      return spend_result;
    };
    player.strength = player.endurance = 10;
    player_position.player_x = 40;
    player_position.player_y = 20;
    loaded_map.map_level = kLocalMapKind;
    // Every square of the 88 by 47 grid gets terrain 250, which is also what a kicked-down fence
    // becomes in the fence test. update_view then works from this open ground.
    for (int x = 1; x <= 88; ++x)
      for (int y = 1; y <= 47; ++y) set_terrain(x, y, 250);
    update_view();
  }
  void TearDown() override {
    // Scripted results are cleared and the tables refilled so that the recorders, which write to
    // this file's globals, do not carry over into other tests.
    scripted_results = {};
    ndv::testing::fill_test_call_tables();
    // The catalogue is left empty again, as the other tests of the program find it.
    std::filesystem::remove(drive() / "notes.std");
    load_notes();
    MachineTest::TearDown();
  }
  // Keys in the ring: characters, or a named key between braces.
  void keys(std::string_view text) {
    // A '{' opens a key name that runs to the next '}'. For example "1{Left}{Enter}" stores three
    // strokes: '1', Left and Enter. An unknown name fails the ASSERT here, which only returns from
    // this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE.
    for (size_t i = 0; i < text.size(); ++i) {
      pc::KeyStroke s{};
      if (text[i] == '{') {
        const size_t end = text.find('}', i);
        ASSERT_TRUE(pc::key_by_name(text.substr(i + 1, end - i - 1), &s));
        i = end;
      } else {
        s = pc::key_for_char(uint8_t(text[i]));
      }
      pc::keyboard_store(s.scan, s.ascii);
    }
  }
  // Fills the creature table's slot and places a creature thing with that slot's id at x,y. With
  // the player at 40,20, a wolf at 39,20 is the square reached by the direction key '4' or one
  // Left.
  Creature& wolf_at(int x, int y, int slot = 0) {
    Creature& c = scene_creatures.creature_table[slot];
    c.body = kBodyWolf;
    std::strcpy(c.shown_name, "Wolf");
    c.size = 60;
    c.endurance = c.agility = c.dexterity = 100;
    add_thing(kThingCreature, x, y, creature_id(slot), 1);
    return c;
  }
  // An item in the pack's row, held in hand 1 or 2 (0 not held).
  void give(int row, const char* name, const char* group, uint8_t type, int count, int hand,
            uint8_t point = 9, float weight = 3, uint8_t object_class = kClassWeapon) {
    // Row and instance share the same index, so the item's id is kFirstInstanceId plus the row.
    // Later tests subtract kFirstInstanceId to get back to the row. The hand argument picks which
    // wielded flag is set, or none for 0.
    ObjectRecord o = cleared_object_record(object_class);
    record_bytes::set_text(o.name, sizeof o.name, name);
    record_bytes::set_text(o.second_text, sizeof o.second_text, group);
    o.type = type;
    o.class_bytes[0] = o.class_bytes[1] = 200;
    o.class_bytes[2] = point;
    o.weight = o.full_weight = weight;
    o.flags = hand == 1 ? kWieldedPrimary : hand == 2 ? kWieldedSecondary : 0;
    object_store.object_instances[row] = o;
    player.inventory_ids[row] = kFirstInstanceId + row;
    player.inventory_counts[row] = count;
  }
  // Adds up item counts rather than things, so a stack of three on a square counts as 3.
  int items_at(int x, int y) {
    int n = 0;
    for (const Thing& t : thing_list)
      if (t.kind == kThingItem && t.x == x && t.y == y) n += t.count;
    return n;
  }
};

// Each refusal must return 0 from melee_attack, tell its own note and leave the wolf idle. The
// cases build on each other: the spear put in hand 2 stays, so the later kind-2 cases attack with
// it.
TEST_F(AttackKeys, EveryRefusalHasItsNoteAndTakesNoTime) {
  struct Case {
    const char* what;
    int kind;
    const char* keys;
    const char* note;
  };
  // An ASSERT inside the lambda only leaves the lambda, so each call is wrapped again at the call
  // site.
  auto run = [&](const Case& k) {
    notebox_state.lastnote.clear();
    ASSERT_NO_FATAL_FAILURE(keys(k.keys));
    EXPECT_EQ(melee_attack(k.kind), 0) << k.what;
    EXPECT_EQ(notebox_state.lastnote, k.note) << k.what;
    EXPECT_EQ(scene_creatures.creature_table[0].mode, kModeIdle) << k.what;
  };
  Creature& wolf = wolf_at(39, 20);
  ASSERT_NO_FATAL_FAILURE(run({"an empty first hand", 1, "", "!You hold no weapon in your right hand."}));
  ASSERT_NO_FATAL_FAILURE(run({"an empty second hand", 2, "", "!You hold no weapon in your left hand."}));
  give(0, "Long bow", "BOW", 5, 1, 1);
  ASSERT_NO_FATAL_FAILURE(run({"a bow in hand", 1, "", "!You cannot strike with that. Throw it or shoot it."}));
  // Row 0 is overwritten, so the bow from the case before is gone and the rope is what hand 1
  // holds.
  give(0, "Rope", "", 0, 1, 1, 200, 1, kClassTool);
  ASSERT_NO_FATAL_FAILURE(run({"a tool in hand", 1, "", "+Rope is not a weapon."}));
  give(1, "Spear", "SPEAR", 2, 1, 2);
  ASSERT_NO_FATAL_FAILURE(run({"a punch with both hands full", 4, "", "!Your hands are full. You cannot punch."}));
  ASSERT_NO_FATAL_FAILURE(run({"no direction", 2, "{Esc}", "!Aborted!"}));
  // '6' aims east, at 41,20, where nothing stands.
  ASSERT_NO_FATAL_FAILURE(run({"an empty square", 2, "6", "!There is nothing there to attack."}));
  wolf.posture = 6;
  ASSERT_NO_FATAL_FAILURE(run({"a creature up a tree", 2, "4", "!It's high above out of your reach!"}));
}

// Terrain 42 is the fence. Both kicks return 1, so the turn counts even when a trader's watching
// keeps the fence standing.
TEST_F(AttackKeys, AKickAtAFenceBringsItDownUnlessATraderWatches) {
  set_terrain(41, 20, 42);
  scene_flags.trader_watching = 1;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  EXPECT_EQ(melee_attack(3), 1);
  EXPECT_EQ(notebox_state.lastnote, "!Ouch! You hurt your leg.");
  EXPECT_EQ(get_terrain(41, 20), 42);
  scene_flags.trader_watching = 0;
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  EXPECT_EQ(melee_attack(4), 1);  // any attack kicks a fence
  EXPECT_EQ(notebox_state.lastnote, ":You kick the fence down.");
  EXPECT_EQ(get_terrain(41, 20), 250);
}

TEST_F(AttackKeys, AStruckTrapUsesTheTurn) {
  // Key '6' strikes the trap at 41,20. The snap note is looked for among the recent notes rather
  // than as the last note, because "Clang!" is told after it.
  add_thing(kThingTrap, 41, 20, 10, 1);
  ASSERT_NO_FATAL_FAILURE(keys("6"));
  EXPECT_EQ(melee_attack(3), 1);
  const auto& told = notebox_flags.recent;
  EXPECT_NE(std::find(told.begin(), told.end(), "!You strike the trap and it snaps shut."), told.end());
  EXPECT_EQ(notebox_state.lastnote, "Clang!");
  EXPECT_EQ(find_thing(kThingTrap, 41, 20), kNone);  // sprung, it lies there
}

// "4pb" answers the direction and then the two menus. The first blow stores them as "1PB". With
// '3', only the direction is read again and the stored answers are used. Fumbles are scripted so
// that each blow's rolls are fixed.
TEST_F(AttackKeys, TheRepeatKeyAnswersTheMenusAsBefore) {
  Creature& wolf = wolf_at(39, 20);
  wolf.courage = 5;  // it always fights back
  give(0, "Spear", "SPEAR", 2, 1, 1);
  ASSERT_NO_FATAL_FAILURE(keys("4pb"));
  scripted_results.skill_rolls = {kFumble};
  attack_menu('1');
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(combat.last_attack, "1PB");
  EXPECT_EQ(wolf.mode, kModeAttacking);
  // The wolf and the turn flag are reset so the effects of the repeated blow are seen on their
  // own.
  wolf.mode = kModeIdle;
  turn_flags.turn_used = kUntouched;
  ASSERT_NO_FATAL_FAILURE(keys("4"));  // only the direction is asked again
  scripted_results.skill_rolls = {kFumble, kFumble};
  attack_menu('3');
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(combat.repeat_attack, 1);
  EXPECT_EQ(combat.last_attack, "1PB");
  EXPECT_EQ(wolf.mode, kModeAttacking);
}

// With no keys and nothing in hand, the blow is refused. The turn flag is written as 0, not left
// as kUntouched, and the chosen key is still recorded.
TEST_F(AttackKeys, ARefusedBlowLeavesTheTurnUnused) {
  attack_menu('1');
  EXPECT_EQ(turn_flags.turn_used, 0);
  EXPECT_EQ(combat.last_attack, "1");
}

// Unlike melee refusals, a throwing refusal must leave the turn flag untouched.
TEST_F(AttackKeys, ThrowingRefusals) {
  struct Case {
    const char* what;
    const char* keys;
    const char* note;
  };
  auto run = [&](const Case& k) {
    notebox_state.lastnote.clear();
    ASSERT_NO_FATAL_FAILURE(keys(k.keys));
    throw_or_shoot();
    EXPECT_EQ(notebox_state.lastnote, k.note) << k.what;
    EXPECT_EQ(turn_flags.turn_used, kUntouched) << k.what;
  };
  Creature& wolf = wolf_at(39, 20);
  ASSERT_NO_FATAL_FAILURE(run({"empty hands", "", "!You hold nothing to throw."}));
  give(0, "Arrow", "BOW", 6, 5, 1);
  ASSERT_NO_FATAL_FAILURE(run({"an arrow alone", "", "!You need something to shoot with it."}));
  give(0, "Long bow", "BOW", 5, 1, 1);
  ASSERT_NO_FATAL_FAILURE(run({"a bow alone", "", "!You have nothing to shoot it with."}));
  give(1, "Spear", "SPEAR", 2, 1, 2);
  ASSERT_NO_FATAL_FAILURE(
      run({"a bow chosen beside a spear", "1", "!Hold the bow in one hand and the arrow in the other."}));
  // The weight of 25 gives the boulder its too-heavy refusal. The stone of weight 1 passes that
  // check, but the Left aims it at the wolf, and a non-weapon thrown at a creature is refused.
  give(0, "Boulder", "", 0, 1, 1, 200, 25, kClassTool);
  ASSERT_NO_FATAL_FAILURE(run({"too heavy", "1{Left}{Enter}", "!Boulder is too heavy to be thrown succesfully!"}));
  give(0, "Stone", "", 0, 1, 1, 200, 1, kClassTool);
  ASSERT_NO_FATAL_FAILURE(
      run({"not a weapon at a creature", "1{Left}{Enter}", "!There's no use to throw this item at the creature!"}));
  ASSERT_NO_FATAL_FAILURE(run({"no target", "1{Esc}", "!Aborted!"}));
  // After all the refusals, the spear in row 1 is still one whole item.
  EXPECT_EQ(player.inventory_counts[1], 1);
  EXPECT_EQ(wolf.mode, kModeIdle);
}

// Two Lefts and Enter aim at 38,20, where nothing stands. One stone of the three lands there, and
// the course event 14 is reported.
TEST_F(AttackKeys, AStoneThrownAtAnEmptySquareLandsThere) {
  give(0, "Stone", "", 0, 3, 1, 200, 1, kClassTool);
  ASSERT_NO_FATAL_FAILURE(keys("{Left}{Left}{Enter}"));
  throw_or_shoot();
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(course_event, 14);
  EXPECT_EQ(items_at(38, 20), 1);
  EXPECT_EQ(player.inventory_counts[0], 2);
  EXPECT_NE(object_store.object_instances[0].flags & kWieldedPrimary, 0);  // the rest stays in hand
}

// A critical roll followed by a fumble and a die of 6 fix the shot's outcome. The arrow stack
// drops from 5 to 4 while both hands keep their wielded flags.
TEST_F(AttackKeys, AShotTakesOneArrowAndTheBowStaysInHand) {
  Creature& wolf = wolf_at(37, 20);
  give(0, "Arrow", "BOW", 6, 5, 1, 0, 0.1f);
  give(1, "Long bow", "BOW", 5, 1, 2, 7, 3);
  object_store.object_instances[1].cover[2] = 7;
  ASSERT_NO_FATAL_FAILURE(keys("{Left}{Left}{Left}{Enter}h"));
  scripted_results.skill_rolls = {kCritical, kFumble};
  scripted_results.dice = {6};
  throw_or_shoot();
  EXPECT_EQ(spent_minutes, 1);  // arching the bow
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(player.inventory_counts[0], 4);
  EXPECT_NE(object_store.object_instances[0].flags & kWieldedPrimary, 0);
  EXPECT_NE(object_store.object_instances[1].flags & kWieldedSecondary, 0);
  EXPECT_GT(wolf.injury, 0);
  EXPECT_EQ(combat.missile_reached, 1);
  // The arrow that reached the wolf is its own thing now, carried by the wolf.
  int32_t carried = 0;
  for (int k = 0; k < kCreatureItems; ++k)
    if (wolf.Item[k] != 0) carried = wolf.Item[k];
  ASSERT_NE(carried, 0);
  EXPECT_NE(carried, player.inventory_ids[0]);
  EXPECT_EQ(object_store.object_instances[carried - kFirstInstanceId].flags & (kWieldedPrimary | kWieldedSecondary), 0);
}

// A unit test with a recorder of the minute the bow is arched, under which
// the pack's first row leaves it (as a torch burning out does) and the rows
// close up: the arrow flies, the bow stays in hand.
TEST_F(AttackKeys, UnitTheArrowFliesWhenThePackClosesUpWhileTheBowIsArched) {
  // The stone in row 0 is not held. The spend_time recorder empties row 0 and packs the inventory,
  // which moves the arrows to row 0 and the bow to row 1 while the bow is being arched. The checks
  // below expect exactly that shift.
  Creature& wolf = wolf_at(37, 20);
  give(0, "Stone", "", 0, 1, 0, 200, 1, kClassTool);
  give(1, "Arrow", "BOW", 6, 5, 1, 0, 0.1f);
  give(2, "Long bow", "BOW", 5, 1, 2, 7, 3);
  object_store.object_instances[2].cover[2] = 7;
  shell_calls.spend_time = [](int minutes, std::string_view) {
    spent_minutes = minutes;
    player.inventory_ids[0] = 0;
    player.inventory_counts[0] = 0;
    pack_inventory();
    return 1;
  };
  ASSERT_NO_FATAL_FAILURE(keys("{Left}{Left}{Left}{Enter}h"));
  scripted_results.skill_rolls = {kCritical, kFumble};
  scripted_results.dice = {6};
  throw_or_shoot();
  EXPECT_EQ(spent_minutes, 1);
  EXPECT_EQ(player.inventory_ids[0], kFirstInstanceId + 1);
  EXPECT_EQ(player.inventory_counts[0], 4) << "one arrow shot";
  EXPECT_EQ(player.inventory_ids[1], kFirstInstanceId + 2) << "the bow stays";
  EXPECT_NE(object_store.object_instances[2].flags & kWieldedSecondary, 0);
  EXPECT_GT(wolf.injury, 0);
}

// A wolf that comes up in the minute he arches the bow kills him: the shot
// is not made and nothing more is told.
TEST_F(AttackKeys, ADeathWhileArchingTheBowEndsTheShotWithoutAWord) {
  // Records each cause passed to player_died. The recorder returns 0 after the death, and the
  // arrow count stays at 5.
  const ndv::testing::RecordedDeaths deaths;
  wolf_at(37, 20);
  give(0, "Arrow", "BOW", 6, 5, 1, 0, 0.1f);
  give(1, "Long bow", "BOW", 5, 1, 2, 7, 3);
  shell_calls.spend_time = [](int, std::string_view) {
    shell_calls.player_died("You got a fatal wound.");
    return 0;
  };
  throw_or_shoot();
  EXPECT_EQ(deaths.causes().size(), 1u);
  EXPECT_NE(notebox_state.lastnote, find_note('C', 'X'));
  EXPECT_EQ(player.inventory_counts[0], 5) << "no arrow shot";
}

// spent_minutes staying at -1 shows that spend_time was never called. The arrow lands at 37,20,
// three squares west, where no creature stands.
TEST_F(AttackKeys, ACrossbowShootsWithoutArching) {
  give(0, "Crossbow", "CROSSBOW", 5, 1, 1, 9, 8);
  give(1, "Arrow", "BOW", 6, 5, 2, 0, 0.1f);
  object_store.object_instances[0].cover[2] = 8;
  ASSERT_NO_FATAL_FAILURE(keys("{Left}{Left}{Left}{Enter}"));
  throw_or_shoot();
  EXPECT_EQ(spent_minutes, -1);
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(player.inventory_counts[1], 4);
  EXPECT_EQ(items_at(37, 20), 1);
}

TEST_F(AttackKeys, AThingOfNoRangeClassIsOutOfRange) {
  give(0, "Fur cap", "", 0, 1, 1, 200, 1, kClassClothing);
  // A clothing item thrown this way is refused before the turn is touched or the item leaves the
  // pack.
  object_store.object_instances[0].cover[2] = 12;  // coverage bits, no range class
  ASSERT_NO_FATAL_FAILURE(keys("{Left}{Enter}"));
  throw_or_shoot();
  EXPECT_EQ(notebox_state.lastnote, "!Out of range!");
  EXPECT_EQ(turn_flags.turn_used, kUntouched);
  EXPECT_EQ(player.inventory_counts[0], 1);
}

// Each case starts from a fresh scene. Either the wolf's fifth item slot is already taken or its
// size is 0. In both cases the spear lies on the wolf's square, the player's row empties, and the
// throw clears trader_watching.
TEST_F(AttackKeys, AMissileLiesOnTheSquareWhenTheCreatureCannotTakeIt) {
  struct Case {
    const char* what;
    bool fifth_slot_used;
    uint8_t size;
  } cases[] = {{"the fifth slot in use", true, 60}, {"too small to carry it", false, 0}};
  for (const Case& k : cases) {
    pc::reset_scene_state();
    Creature& wolf = wolf_at(39, 20);
    wolf.size = k.size;
    // The comma operator sets both the slot's id and its count in one statement.
    if (k.fifth_slot_used) wolf.Item[4] = 5, wolf.item_count[4] = 1;
    give(0, "Throwing spear", "SPEAR", 2, 1, 1, 9, 4);
    scene_flags.trader_watching = 1;
    ASSERT_NO_FATAL_FAILURE(keys("{Left}{Enter}h"));
    scripted_results.skill_rolls = {kCritical, kFumble};
    throw_or_shoot();
    EXPECT_EQ(combat.missile_reached, 1) << k.what;
    EXPECT_EQ(items_at(39, 20), 1) << k.what;
    EXPECT_EQ(player.inventory_ids[0], 0) << k.what;
    EXPECT_EQ(scene_flags.trader_watching, 0) << k.what;
  }
}

// The result follows the hand holding the arrow. Arrow in the primary hand gives 1, arrow in the
// secondary hand gives 2, and an arrow not held gives 0, as do empty hands.
TEST_F(AttackKeys, LauncherHandNamesTheHandOfTheArrow) {
  EXPECT_EQ(launcher_hand(), 0);
  give(0, "Arrow", "BOW", 6, 5, 1);
  give(1, "Long bow", "BOW", 5, 1, 2);
  EXPECT_EQ(launcher_hand(), 1);
  object_store.object_instances[0].flags = kWieldedSecondary;
  object_store.object_instances[1].flags = kWieldedPrimary;
  EXPECT_EQ(launcher_hand(), 2);
  object_store.object_instances[0].flags = 0;
  EXPECT_EQ(launcher_hand(), 0);
}

}  // namespace
}  // namespace ndv
