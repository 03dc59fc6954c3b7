// Building: the groundwork north of the player, the log walls raised job by
// job until the building is finished, a gate in a fence and a cellar in a pit.
#include <algorithm>
#include <functional>

#include "ndv/items/building.h"
#include "ndv/items/making.h"
#include "ndv/items/tests/pack_fixture.h"

namespace ndv::testing {
namespace {

// Fixture for the building tests: on top of the pack fixture it opens the catalogue, gives two
// terrain kinds their flags and routes spend_time to record_time, so a test can read from spent
// whether any time passed.
class BuildingTest : public PackTest {
 protected:
  // Terrain kind 5 is made ground that blocks moves and holds trees; the groundwork tests use it
  // as the obstacle that must be cleared.
  static constexpr int kTree = 5;
  void SetUp() override {
    PackTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(open_catalogue());
    terrain_state.terrain_types[kTree].flags = kTerrainGround | kTerrainBlocksMove | kTerrainTrees;
    // Kind 42 becomes a fence that blocks moves; the gate case paints it west of the player.
    terrain_state.terrain_types[42].flags = kTerrainBlocksMove | kTerrainFence;
    shell_calls.spend_time = record_time;
  }
  // Logs lying on the cell.
  static void lay_logs(int x, int y, int count) {
    // A fresh timber record named "Log" of weight 100 is created, and one item thing on the cell
    // carries count logs under its id.
    object_store.new_object = cleared_object_record(kClassTimber);
    record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, "Log");
    object_store.new_object.weight = 100;
    add_thing(kThingItem, x, y, create_object(0), count);
  }
  // Counts every log lying anywhere in the scene, not only near the player, so logs left out of
  // reach still show up, as the five at +3 east do below.
  static int logs_lying() {
    int n = 0;
    for (const Thing& t : thing_list)
      if (t.kind == kThingItem && name_of(t.id) == "Log") n += t.count;
    return n;
  }
};

// Each job gets exactly seven logs beside the player and must use them all up; the cottage takes
// 16 jobs, the sauna 12 and the storehouse 10, and inside lists the terrain bytes expected around
// the marker once the building is finished.
TEST_F(BuildingTest, EachKindIsBuiltInItsNumberOfJobsOfSevenLogs) {
  struct Case {
    char kind;
    int jobs;
    const char* ready;
    std::vector<std::array<int, 3>> inside;  // dx, dy from the marker, terrain
  } const cases[] = {
      {'1', 16, "#@Phew! Your cottage is finally ready -- and how cosy it looks like!",
       {{0, 0, 254}, {-3, 0, 192}, {2, -3, 191}, {-2, -1, 4}, {-2, -2, 19}, {0, -2, 28}, {1, -2, 240}, {1, 0, 23},
        {-1, -1, 95}}},
      {'2', 12, "#@Phew! Your sauna is finally ready -- and you indeed could use a sauna bath!",
       {{0, 0, 254}, {-2, -3, 218}, {-1, -2, 4}, {0, -2, 28}, {-1, -1, 95}}},
      {'3', 10, "#@Phew! Your storehouse is ready now!", {{0, 0, 254}, {-2, -2, 218}, {1, 0, 217}, {-1, -1, 95}}},
  };
  for (const Case& c : cases) {
    // The grid is opened and the scene state reset, so each kind starts without the walls or
    // things of the kind before it.
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    pc::reset_scene_state();
    notebox_state.notebox_lines = 0;
    // Queued answer to the question lay_groundwork asks before laying.
    ASSERT_NO_FATAL_FAILURE(keys("y"));
    lay_groundwork(c.kind);
    // The groundwork marker lies one cell north of the player.
    const int mx = player_position.player_x, my = player_position.player_y - 1;
    ASSERT_NE(find_thing(kThingGroundwork, mx, my), kNone) << c.kind;
    EXPECT_EQ(get_terrain(mx - 1, my - 1), 95);
    int jobs = 0;
    // The loop ends when the marker thing is gone, i.e. the building is done; the cap of 20 stops
    // it if the marker never goes.
    while (find_thing(kThingGroundwork, mx, my) != kNone && jobs < 20) {
      lay_logs(player_position.player_x + 1, player_position.player_y, 7);
      notebox_state.notebox_lines = 0;
      continue_building();
      ++jobs;
      EXPECT_EQ(logs_lying(), 0) << c.kind << " job " << jobs;
    }
    EXPECT_EQ(jobs, c.jobs) << c.kind;
    EXPECT_EQ(notebox_state.lastnote, c.ready);
    for (const auto& [dx, dy, terrain] : c.inside) EXPECT_EQ(get_terrain(mx + dx, my + dy), terrain) << c.kind;
  }
}

// After the sauna's twelve jobs the scoop lies as an item at dx -1, dy -2 from the player, which
// is one west and one north of the marker.
TEST_F(BuildingTest, TheSaunaLaysItsScoopInside) {
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  lay_groundwork('2');
  for (int job = 0; job < 12; ++job) {
    lay_logs(player_position.player_x + 1, player_position.player_y, 7);
    notebox_state.notebox_lines = 0;
    continue_building();
  }
  const int scoop = find_thing(kThingItem, player_position.player_x - 1, player_position.player_y - 2);
  ASSERT_NE(scoop, kNone);
  EXPECT_EQ(name_of(thing_list[size_t(scoop)].id), "Sauna scoop");
}

// Each case puts something inside the footprint; the refusal must leave no marker and spend no
// time. The last case shows the check goes on past a tree and reports the older groundwork
// instead.
TEST_F(BuildingTest, GroundworkNeedsClearGroundAndNoOlderGroundwork) {
  struct Case {
    std::vector<std::array<int, 3>> cells;  // dx, dy from the player, terrain
    const char* note;
  } const cases[] = {
      {{{1, -4, kTree}}, "!The area you are about to build on must be cleared from trees and other obstacles."},
      {{{-3, -1, kTree}}, "!The area you are about to build on must be cleared from trees and other obstacles."},
      // A tree first in the rows, then the older groundwork: the groundwork is told.
      {{{-3, -4, kTree}, {2, -2, 95}},
       "!There is already an existing groundwork! You should rather continue building."},
  };
  for (const Case& c : cases) {
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    // The grid is indexed row first, then column.
    for (const auto& [dx, dy, terrain] : c.cells) loaded_map.map_grid[player_position.player_y + dy][player_position.player_x + dx] = uint8_t(terrain);
    notebox_state.notebox_lines = 0;
    ASSERT_NO_FATAL_FAILURE(keys("y"));
    lay_groundwork('1');
    EXPECT_EQ(notebox_state.lastnote, c.note);
    EXPECT_EQ(spent.size(), 0u);
    EXPECT_EQ(find_thing(kThingGroundwork, player_position.player_x, player_position.player_y - 1), kNone);
  }
  // Outside a local area nothing is asked.
  loaded_map.map_level = kWorldMapKind;
  // No answer is queued here: the world map and interior map are refused before any question is
  // asked.
  lay_groundwork('1');
  EXPECT_EQ(notebox_state.lastnote, "!Can't build on the wilderness map! Press [ENTER] to zoom into terrain!");
  loaded_map.map_level = kInteriorMapKind;
  lay_groundwork('1');
  EXPECT_EQ(notebox_state.lastnote, "!Can't build here!");
}

// The rows and columns round the map are its neighbours' edges, never saved
// with it: a groundwork there is refused, one just inside is laid.
TEST_F(BuildingTest, GroundworkStaysInsideTheMap) {
  // Each refused position is one cell further toward an edge than its laid partner, so each pair
  // fixes how far a kind's footprint reaches: the storehouse reaches one row less north than the
  // cottage (15 against 16), the sauna one column less west (22 against 23) and one less east (68
  // against 67).
  struct Case {
    char kind;
    int x, y;  // where the player stands
    bool laid;
  } const cases[] = {
      {'1', 44, 16, false}, {'1', 44, 17, true}, {'3', 44, 15, false}, {'3', 44, 16, true},
      {'1', 23, 24, false}, {'1', 24, 24, true}, {'1', 67, 24, false}, {'1', 66, 24, true},
      {'2', 22, 24, false}, {'2', 23, 24, true}, {'2', 68, 24, false}, {'2', 67, 24, true},
  };
  for (const Case& c : cases) {
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    pc::reset_scene_state();
    notebox_state.notebox_lines = 0;
    player_position.player_x = c.x;
    player_position.player_y = c.y;
    ASSERT_NO_FATAL_FAILURE(keys("y"));
    lay_groundwork(c.kind);
    SCOPED_TRACE(std::string(1, c.kind) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
    EXPECT_EQ(find_thing(kThingGroundwork, c.x, c.y - 1) != kNone, c.laid);
    int groundwork_outside = 0;
    // Scans the whole grid, border included, for groundwork bytes outside the map's rectangle from
    // kMapOffset plus one to kMapOffset plus the map size.
    for (int y = 1; y <= kGridRows; ++y)
      for (int x = 1; x <= kGridColumns; ++x)
        groundwork_outside += get_terrain(x, y) == 95 && (x <= kMapOffsetX || x > kMapOffsetX + kMapColumns ||
                                                          y <= kMapOffsetY || y > kMapOffsetY + kMapRows);
    EXPECT_EQ(groundwork_outside, 0);
    if (!c.laid) {
      EXPECT_NE(notebox_state.lastnote.find("over the edge of the map"), std::string::npos) << notebox_state.lastnote;
    }
  }
}

// Storehouse: six logs are refused with two notes and no time. Then stacks of four and three
// within reach make seven and are both used up, while five logs three cells east stay.
TEST_F(BuildingTest, SixLogsAreTooFewAndSevenInTwoStacksAreUsedUp) {
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  lay_groundwork('3');
  spent.clear();
  lay_logs(player_position.player_x + 1, player_position.player_y, 6);
  notebox_state.notebox_lines = 0;
  continue_building();
  EXPECT_TRUE(told("!You need seven (7) logs (use TIMBERCRAFT to make them) to continue building!"));
  EXPECT_EQ(notebox_state.lastnote, "+Cut down some trees, make logs, bring them by your building site and then try again.");
  EXPECT_EQ(spent.size(), 0u);
  pc::reset_scene_state();
  // The reset cleared the thing list, so the marker is added again; the groundwork terrain on the
  // grid stays.
  add_thing(kThingGroundwork, player_position.player_x, player_position.player_y - 1, '3', 1);
  lay_logs(player_position.player_x + 1, player_position.player_y, 4);
  lay_logs(player_position.player_x - 1, player_position.player_y + 1, 3);
  lay_logs(player_position.player_x + 3, player_position.player_y, 5);  // too far to carry
  notebox_state.notebox_lines = 0;
  continue_building();
  EXPECT_EQ(logs_lying(), 5);
  // The first wall, byte 208, goes up one cell west of the marker on its row.
  EXPECT_EQ(get_terrain(player_position.player_x - 1, player_position.player_y - 1), 208);
  EXPECT_EQ(notebox_state.lastnote, "+You can continue building anytime you wish.");
  // Away from the site.
  player_position.player_x += 6;
  notebox_state.notebox_lines = 0;
  continue_building();
  EXPECT_EQ(notebox_state.lastnote, "#(If you haven't done any groundwork yet you should do that first.)");
}

// No wall goes up on the cell where he or a creature stands: the job is
// refused with a note, no time passes and the logs stay; once the cell is
// clear the same job raises the wall.
TEST_F(BuildingTest, NoWallGoesUpWhereSomeoneStands) {
  // Both cases stand on the cottage's first wall cell; after each, the scene is reset and the
  // marker added back so the next case meets the same job.
  ASSERT_NO_FATAL_FAILURE(keys("y"));
  lay_groundwork('1');
  const int mx = player_position.player_x, my = player_position.player_y - 1;
  const int wall_x = mx - 1;  // the cottage's first wall, on the marker's row
  spent.clear();
  const struct Case {
    const char* who;
    std::function<void()> stand;
    const char* note;
  } cases[] = {
      {"he", [&] { player_position.player_x = wall_x, player_position.player_y = my; },
       "!You are standing where the building goes up next. Step aside first."},
      {"a creature", [&] {
         // He stands just south of the marker, beside the logs' cell, while a creature takes the
         // wall cell.
         player_position.player_x = mx, player_position.player_y = my + 1;
         add_thing(kThingCreature, wall_x, my, 1, 1);
       }, "!Someone is standing where the building goes up next."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    c.stand();
    lay_logs(player_position.player_x + 1, player_position.player_y, 7);
    notebox_state.notebox_lines = 0;
    continue_building();
    EXPECT_EQ(notebox_state.lastnote, c.note);
    EXPECT_EQ(get_terrain(wall_x, my), terrain_byte::kGroundworkFloor);
    EXPECT_EQ(spent.size(), 0u) << "no time passed";
    EXPECT_EQ(logs_lying(), 7) << "the logs stay";
    pc::reset_scene_state();
    add_thing(kThingGroundwork, mx, my, '1', 1);
  }
  // With nobody on the wall cell the same job raises wall 208 and uses up all seven logs.
  player_position.player_x = mx, player_position.player_y = my + 1;
  lay_logs(player_position.player_x + 1, player_position.player_y, 7);
  continue_building();
  EXPECT_EQ(get_terrain(wall_x, my), 208);
  EXPECT_EQ(logs_lying(), 0);
}

// A trap thing with id 2 is not a plain pit and is refused; one with id 1, the id the shovel gives
// a dug pit, takes the cellar.
TEST_F(BuildingTest, ACellarGoesIntoAPlainPitAndAGateIntoAFence) {
  const Key right = extended(pc::scan::kRight);
  add_thing(kThingTrap, player_position.player_x + 1, player_position.player_y, 2, 0);
  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  build_cellar();
  EXPECT_EQ(notebox_state.lastnote, "!First dig a pit, then try to build a cellar.");
  pc::reset_scene_state();
  add_thing(kThingTrap, player_position.player_x + 1, player_position.player_y, 1, 0);
  carry("Slender tree trunk", kClassTimber, 20.0f, 6);
  carry("Rock", kClassWeapon, 1.0f, 20);
  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  ASSERT_NO_FATAL_FAILURE(keys("ba "));  // the chooser lists the rock, a weapon, first
  notebox_state.notebox_lines = 0;
  build_cellar();
  // The cellar becomes terrain 81 and the pit thing is removed.
  EXPECT_EQ(get_terrain(player_position.player_x + 1, player_position.player_y), 81);
  EXPECT_EQ(find_thing(kThingTrap, player_position.player_x + 1, player_position.player_y), kNone);
  EXPECT_EQ(notebox_state.lastnote, "#@You have now built the cellar.");

  ASSERT_NO_FATAL_FAILURE(type_keys({right}));
  build_gate();
  EXPECT_EQ(notebox_state.lastnote, "!There must be a fence before you can build a gate into it!");
  // A fence cell is painted west of the player, where the gate will go.
  loaded_map.map_grid[player_position.player_y][player_position.player_x - 1] = 42;
  carry("Hunting knife", kClassWeapon, 0.5f, 1,
        [](ObjectRecord& o) { record_bytes::set_text(o.second_text, sizeof o.second_text, "DAGGER"); });
  carry("Cord", kClassTool, 0.5f, 3, [](ObjectRecord& o) { o.type = 9; });
  carry("Slender tree trunk", kClassTimber, 20.0f, 4);
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kLeft)}));
  ASSERT_NO_FATAL_FAILURE(keys("abb "));  // the cords are used up, so the trunks move up
  notebox_state.notebox_lines = 0;
  build_gate();
  EXPECT_EQ(get_terrain(player_position.player_x - 1, player_position.player_y), 254);
  EXPECT_EQ(notebox_state.lastnote, "Ok. You've built the gate.");
}

// The category preset to '8' and the key '4' both end up in repeat_keys, and minutes stays 0
// because the menu itself makes nothing.
TEST_F(BuildingTest, TheMenuRemembersItsKeysAndMakesNothingAfterwards) {
  make_state.category = '8';
  ASSERT_NO_FATAL_FAILURE(keys("4"));
  buildings_menu();
  EXPECT_EQ(make_state.repeat_keys, "84");
  EXPECT_EQ(make_state.minutes, 0);
}

}  // namespace
}  // namespace ndv::testing
