// The player's steps: their minutes and needs, what refuses them, creatures in
// the way, water travel and the shore, skis, doors and keys, and hiding.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/note_catalogue.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/call_tables.h"
#include "ndv/shell/startup.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/arrival.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/tests/open_map_fixture.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

// Terrain bytes the tests write into the grid. SetUp gives kWater, kClosed and kLocked their
// flags, so whether they float a punt or block a step depends on those flags.
constexpr int kGround = testing::kOpenGround, kWater = 120, kClosed = 254, kOpenDoor = 22, kLocked = 127, kTree = 15;

// Adds the call tables and the note catalogue to the open map, so `note(section, code)` can check
// `lastnote` against catalogue text instead of fixed wording.
class MovementTest : public testing::OpenMapTest {
 protected:
  // The base SetUp runs first. notes.std must be copied to the drive before load_notes reads it.
  // Speed and endurance of 10 let an ordinary step pass; tests that want a refusal lower them.
  void SetUp() override {
    OpenMapTest::SetUp();
    hand_in_call_tables();
    notebox_state.notebox_lines = 0;
    copy_game_files_to_drive({"notes.std"});
    load_notes();
    player.speed = 10;
    player.endurance = 10;
    terrain_state.terrain_types[kWater].flags = kTerrainWater;
    terrain_state.terrain_types[kClosed].flags = kTerrainBlocksMove | kTerrainBlocksSight;
    terrain_state.terrain_types[kLocked].flags = kTerrainBlocksMove | kTerrainBlocksSight;
    // Cleared last, so a test's first check of `lastnote` only sees notes from its own calls.
    notebox_state.lastnote.clear();
  }
  static std::string note(char section, char code) { return find_note(section, code); }
};

// On level 1 the cost depends on terrain: 15 costs 3 minutes, 94 and 236 cost 6, and 127, 249 and
// 250 cost 2. On levels 0 and 2 each listed terrain costs 1.
TEST(StepMinutes, ByMapKindAndTerrain) {
  struct Case {
    int level, terrain, minutes;
  } cases[] = {{1, 15, 3}, {1, 94, 6}, {1, 236, 6}, {1, 127, 2}, {1, 249, 2}, {1, 250, 2},
               {2, 15, 1}, {2, 94, 1}, {2, 250, 1}, {0, 15, 1},  {0, 94, 1},  {0, 250, 1}};
  for (const Case& c : cases) {
    // step_minutes reads the global map level, so it is set before each call.
    loaded_map.map_level = uint8_t(c.level);
    EXPECT_EQ(step_minutes(c.terrain), c.minutes) << c.level << " " << c.terrain;
  }
}

TEST_F(MovementTest, AStepCostsItsMinutesAndNeedsForwardAndBack) {
  loaded_map.map_level = kWorldMapKind;
  // The grid is indexed [y][x]: row 24, column 45 is the cell east of the start at 44,24.
  loaded_map.map_grid[24][45] = kTree;
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, 45);
  EXPECT_EQ(player.minute, 3);
  // Fractions are dropped: 3 x 2.5 = 7.5 is stored as 7, 6.9 as 6, 5.4 as 5.
  EXPECT_EQ(player.hunger, 7);     // 3 x 2.5
  EXPECT_EQ(player.thirst, 6);     // 3 x 2.3
  EXPECT_EQ(player.tiredness, 5);  // 3 x 1.8
  EXPECT_FLOAT_EQ(player.distance_km, 0.1f);
  EXPECT_EQ(turn_flags.turn_used, 1);
  EXPECT_EQ(turn_flags.pending_place, 1);
  EXPECT_EQ(arrival_state.last_step_heading, 0);
  // The minute goes from 3 to 5, so this step onto the fixture's open ground costs 2.
  // last_step_heading takes the opposite direction, 4, while the facing stays 0.
  move_player(-1, 0, "");  // backward: against the heading, without turning
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player_position.player_heading, 0);
  EXPECT_EQ(arrival_state.last_step_heading, 4);
  EXPECT_EQ(player.minute, 5);
}

// Two refusals, by fatigue (note M B) and by weight (note M C). Neither moves the player or spends
// a minute.
TEST_F(MovementTest, TooHeavyALoadRefusesWithoutTime) {
  player.speed = 1;  // strength 5 against the penalty
  player.fatigue = 10.0f;  // worn out: the fatigue alone is over it
  move_player(1, 0, "");
  EXPECT_EQ(notebox_state.lastnote, note('M', 'B'));
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player.minute, 0);
  player.fatigue = 0.0f;
  player.carried_weight = 30.0f;  // too much to carry at all
  player.endurance = 5;
  move_player(1, 0, "");
  EXPECT_EQ(notebox_state.lastnote, note('M', 'C'));
  EXPECT_EQ(player.minute, 0);
}

// Unlike a load refusal, the door costs its minute, yet the turn is not marked used and no note is
// written.
TEST_F(MovementTest, AClosedDoorRefusesTheStepButItsMinutesPass) {
  loaded_map.map_grid[24][45] = kClosed;
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, 44);
  EXPECT_EQ(player.minute, 1);
  EXPECT_EQ(turn_flags.turn_used, 0);
  EXPECT_EQ(notebox_state.lastnote, "");
}

// Running on, a step taken says "You run."; one a closed door refuses does
// not.
TEST_F(MovementTest, RunningIsToldOfAStepTakenNotOfOneRefused) {
  // Running stays on for both cases. Position and note are reset each time so the refused case is
  // not judged by the first step's note. The note is accepted with or without a leading ':'.
  movement_flags.running = 1;
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused);
    player_position.player_x = 44;
    notebox_state.lastnote.clear();
    loaded_map.map_grid[24][45] = refused ? kClosed : kGround;
    move_player(1, 0, "");
    EXPECT_EQ(player_position.player_x, refused ? 44 : 45);
    EXPECT_EQ(notebox_state.lastnote == ":You run." || notebox_state.lastnote == "You run.", !refused)
        << notebox_state.lastnote;
  }
}

// The answer is typed before the step, so it is already waiting when the fire's question reads it.
// 'n' keeps the player at 44 and 'y' lets him onto the fire.
TEST_F(MovementTest, AFireAsksFirstAndNoRefuses) {
  add_thing(kThingFire, 45, 24, 0, 50);
  ASSERT_NO_FATAL_FAILURE(testing::type_text("n"));
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, 44);
  ASSERT_NO_FATAL_FAILURE(testing::type_text("y"));
  move_player(1, 0, "");
  EXPECT_EQ(player_position.player_x, 45);
}

// Each case sets the creature's mode and relation. Mode 1 blocks when walled in and withdraws
// otherwise, mode 2 refuses, and mode 6 or relation 9 lets the player through. The refusing cases
// leave him at 44.
TEST_F(MovementTest, ACreatureInTheWayBlocksRefusesOrLetsAPartyMemberBy) {
  struct Case {
    int mode, relation;
    bool walled_in;
    const char* note;
    int moved;
  } cases[] = {
      {1, 0, true, "Wolf is blocking your way.", 0},
      {1, 0, false, "Wolf withdraws from your way.", 0},
      {2, 0, false, "Wolf refuses give you the way.", 0},
      {6, 0, false, "", 1},
      {1, 9, false, "", 1},
  };
  for (const Case& c : cases) {
    pc::reset_scene_state();
    player_position.player_x = 44;
    notebox_state.lastnote.clear();
    // The grid is refilled with ground each case so the previous case's locked ring does not carry
    // over.
    std::memset(loaded_map.map_grid, kGround, sizeof loaded_map.map_grid);
    // Locked cells fill rows 23 and 25 over columns 44..46, plus column 46 on row 24. The wolf at
    // 45,24 is then open only toward the player.
    if (c.walled_in)
      for (int y = 23; y <= 25; ++y)
        for (int x = 44; x <= 46; ++x)
          if (x == 46 || y != 24) loaded_map.map_grid[y][x] = kLocked;
    Creature& wolf = scene_creatures.creature_table[0];
    wolf = Creature{};
    wolf.body = 2;
    wolf.mode = uint8_t(c.mode);
    wolf.relation = uint8_t(c.relation);
    std::strcpy(wolf.shown_name, "Wolf");
    add_thing(kThingCreature, 45, 24, 1000, 1);
    update_view();
    move_player(1, 0, "");
    EXPECT_EQ(player_position.player_x, 44 + c.moved) << c.mode;
    if (!c.moved) {
      EXPECT_EQ(notebox_state.lastnote, c.note);
    }
  }
}

// With the punt flag set, only a blocking item or reaching non-water ends the step: the closed
// door at 47 is the shore.
TEST_F(MovementTest, AfloatTheStepIgnoresTerrainStopsAtItemsAndEndsOnShore) {
  std::memset(loaded_map.map_grid, kWater, sizeof loaded_map.map_grid);
  loaded_map.map_grid[24][47] = kClosed;  // terrain never stops a boat
  movement_flags.in_punt = 1;
  add_thing(kThingItem, 44, 24, 3, 1);  // the punt's load travels along
  move_player(1, 1, "");
  EXPECT_EQ(player_position.player_x, 45);
  EXPECT_EQ(thing_list[0].x, 45);
  add_thing(kThingItem, 46, 24, 4, 1);
  // The minute is saved so the check after the step shows an item refusal costs no time.
  const int minute = player.minute;
  move_player(1, 1, "");
  EXPECT_EQ(notebox_state.lastnote, "!There are some items on your way.");
  EXPECT_EQ(player_position.player_x, 45);
  EXPECT_EQ(player.minute, minute);
  // An empty Thing takes the blocking item off the list so the punt can go on.
  thing_list[1] = Thing{};
  move_player(1, 1, "");
  move_player(1, 1, "");
  EXPECT_EQ(player_position.player_x, 47);
  EXPECT_EQ(movement_flags.in_punt, 0);
  EXPECT_EQ(notebox_state.lastnote, ":You go on shore.");
}

// Skis are a tool of type 40 in the pack. Alone they give ski state 1 and the struggle note; with
// a wielded tool of type 41, state 7. Each record is overwritten at its id minus kFirstInstanceId.
TEST_F(MovementTest, SkisWithoutAStickAreAStruggle) {
  const int32_t skis = create_object(0);
  ObjectRecord& s = object_store.object_instances[skis - kFirstInstanceId];
  s = ObjectRecord{};
  s.object_class = kClassTool;
  s.type = 40;
  s.extra = 1;
  player.inventory_ids[0] = skis;
  player.inventory_counts[0] = 1;
  move_player(1, 0, "");
  EXPECT_EQ(movement_flags.ski_state, 1);
  EXPECT_EQ(notebox_state.lastnote, ":You struggle ahead on your skis without a ski stick.");
  const int32_t stick = create_object(0);
  ObjectRecord& k = object_store.object_instances[stick - kFirstInstanceId];
  k = ObjectRecord{};
  k.object_class = kClassTool;
  k.type = 41;
  k.flags = kWieldedPrimary;
  player.inventory_ids[1] = stick;
  player.inventory_counts[1] = 1;
  movement_flags.ski_state = 0;  // an equipment change
  move_player(1, 0, "");
  EXPECT_EQ(movement_flags.ski_state, 7);
}

// Opening a closed door returns 1 and makes it 22. Opening it again returns 0 with note M I.
// Closing returns 1 with note m E.
TEST_F(MovementTest, DoorsOpenCloseLockAndUnlockWithTheirNotes) {
  loaded_map.map_grid[24][45] = kClosed;
  EXPECT_EQ(cmd_open_door(), 1);
  EXPECT_EQ(get_terrain(45, 24), kOpenDoor);
  EXPECT_EQ(notebox_state.lastnote, note('M', 'J'));
  EXPECT_EQ(cmd_open_door(), 0);
  EXPECT_EQ(notebox_state.lastnote, note('M', 'I'));
  EXPECT_EQ(cmd_close_door(), 1);
  EXPECT_EQ(get_terrain(45, 24), kClosed);
  EXPECT_EQ(notebox_state.lastnote, note('m', 'E'));
  struct Case {
    int door, fit, after;
    const char* note;
  } keys[] = {
      {kClosed, 100, kLocked, "+Click! You lock the door."},
      {kLocked, 100, kClosed, "+Click! You unlock the door."},
      {kLocked, 50, kLocked, "+This is not a right key for this door."},
      {kOpenDoor, 100, kOpenDoor, "!You can't lock an open door"},
      {kGround, 100, kGround, "+You can't use this key for that!"},
  };
  for (const Case& c : keys) {
    loaded_map.map_grid[24][45] = uint8_t(c.door);
    // Before each key use, "6" is typed to give east, so each key acts on 45,24.
    ASSERT_NO_FATAL_FAILURE(testing::type_text("6"));  // east
    use_key_on_door(c.fit);
    EXPECT_EQ(get_terrain(45, 24), c.after);
    EXPECT_EQ(notebox_state.lastnote, c.note);
  }
  // Open ground east returns 0 with note M K.
  loaded_map.map_grid[24][45] = kGround;
  ASSERT_NO_FATAL_FAILURE(testing::type_text("6"));
  EXPECT_EQ(cmd_open_door(), 0);
  EXPECT_EQ(notebox_state.lastnote, note('M', 'K'));
}

// Cover is looked for around the player: a tree at 45,23, diagonal to 44,24, is enough. Stepping
// to 45,24 after it is cleared finds none and unhides him with note e O.
TEST_F(MovementTest, HidingNeedsCoverAndNotTheWorldMap) {
  cmd_hide();  // no cover on open ground
  EXPECT_EQ(movement_flags.player_hidden, 0);
  loaded_map.map_grid[23][45] = kTree;
  cmd_hide();
  EXPECT_EQ(notebox_state.lastnote, note('e', 'T'));
  EXPECT_EQ(movement_flags.player_hidden, 1);
  loaded_map.map_grid[23][45] = kGround;
  move_player(1, 0, "");  // no cover at the new cell
  EXPECT_EQ(movement_flags.player_hidden, 0);
  EXPECT_EQ(notebox_state.lastnote, note('e', 'O'));
  loaded_map.map_level = kWorldMapKind;
  cmd_hide();
  EXPECT_EQ(notebox_state.lastnote, note('e', 'Q'));
}

// On all-water the near-centre start leaves the player at 45,24. A single ground cell at 60,30
// draws him there.
TEST_F(MovementTest, StartPositionsEndEvenOnAMapWithoutGround) {
  std::memset(loaded_map.map_grid, kWater, sizeof loaded_map.map_grid);
  player_position.player_x = kStartNearCentre;
  random_start_position();
  EXPECT_EQ(player_position.player_x, 45);
  EXPECT_EQ(player_position.player_y, 24);
  loaded_map.map_grid[30][60] = kGround;
  player_position.player_x = kStartNearCentre;
  random_start_position();
  EXPECT_EQ(player_position.player_x, 60);
  EXPECT_EQ(player_position.player_y, 30);
  player_position.player_x = kStartAnywhereDry;  // after 2000 wet tries the cell is made ground
  random_start_position();
  EXPECT_FALSE(terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainWater));
}

// Headings run 0..7 and wrap. Kind 0 adds 4, kind 1 subtracts 1, kind 2 adds 1, kind 3 adds 2,
// kind 4 subtracts 2, and kind 5 keeps the heading. For example kind 3 from 7 gives 9, which wraps
// to 1.
TEST(Turning, TheTableOfTurnKinds) {
  struct Case {
    int kind, heading, result;
  } cases[] = {{0, 0, 4}, {0, 6, 2}, {1, 0, 7}, {2, 7, 0}, {3, 7, 1}, {4, 1, 7}, {5, 3, 3}};
  for (const Case& c : cases) EXPECT_EQ(turn_heading(c.kind, c.heading), c.result) << c.kind;
}

}  // namespace
}  // namespace ndv
