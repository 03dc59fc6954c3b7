// The view: the radius by daylight, the sight lines and their lengths, light,
// shading, the drawing of things and creatures.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <fstream>
#include <span>
#include <utility>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/object_database.h"
#include "ndv/shell/setup_options.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/tests/view_fixture.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {
namespace {

// The whole table of radii by hour and season, world map then local map.
TEST(ViewRadius, DaylightGivesTheRadiusOfEveryHourAndSeason) {
  constexpr int kRadius[24][8] = {
      {5, 6, 2, 1, 7, 9, 3, 1},       {5, 7, 3, 1, 7, 10, 4, 2},      {6, 7, 4, 2, 9, 11, 5, 3},
      {7, 9, 5, 3, 10, 13, 7, 4},     {8, 10, 6, 4, 12, 15, 9, 6},    {10, 10, 8, 6, 15, 15, 12, 8},
      {10, 10, 10, 7, 15, 15, 14, 10}, {10, 10, 10, 8, 15, 15, 15, 11}, {10, 10, 10, 9, 15, 15, 15, 13},
      {10, 10, 10, 8, 15, 15, 15, 12}, {10, 10, 10, 8, 15, 15, 15, 12}, {10, 10, 10, 8, 15, 15, 15, 12},
      {10, 10, 10, 7, 15, 15, 14, 10}, {10, 10, 10, 7, 15, 15, 14, 10}, {10, 10, 9, 6, 15, 15, 13, 9},
      {10, 10, 8, 5, 15, 15, 11, 8},  {9, 10, 7, 5, 13, 15, 10, 7},   {8, 9, 5, 4, 12, 14, 8, 5},
      {7, 9, 5, 3, 10, 13, 7, 4},     {6, 7, 4, 2, 9, 11, 5, 3},      {5, 7, 3, 1, 7, 10, 4, 2},
      {5, 6, 2, 1, 7, 9, 3, 1},       {5, 6, 2, 1, 7, 9, 3, 1},       {5, 6, 2, 1, 7, 9, 3, 1}};
  constexpr int kMonthOfSeason[4] = {4, 6, 8, 1};
  for (int hour = 0; hour < 24; ++hour) {
    for (int column = 0; column < 8; ++column) {
      loaded_map.map_level = uint8_t(column < 4 ? kWorldMapKind : kLocalMapKind);
      view_state.maximum_radius = uint8_t(column < 4 ? 10 : 15);
      player.month = uint8_t(kMonthOfSeason[column % 4]);
      set_view_radius(0, hour);
      EXPECT_EQ(view_state.view_radius, kRadius[hour][column]) << "hour " << hour << " column " << column;
    }
  }
  loaded_map.map_level = kInteriorMapKind;  // an interior keeps its radius
  view_state.view_radius = 0;
  set_view_radius(0, 12);
  EXPECT_EQ(view_state.view_radius, 0);
}

TEST_F(ViewTest, LinesAreRoundTheirLengthsComeFromTheFile) {
  // 1.0 reaches the maximum radius exactly; the diagonal 0.7071 of 14 is 9.9.
  EXPECT_EQ(sight_lines.length[0], 14);
  EXPECT_EQ(sight_lines.length[45], 10);
  update_view();
  EXPECT_TRUE(seen(44 + 15, 24));   // straight ahead, 15 steps
  EXPECT_FALSE(seen(44 + 16, 24));
  EXPECT_TRUE(seen(44 + 11, 24 - 11));  // the diagonal, 11 steps
  EXPECT_FALSE(seen(44 - 2, 24));   // behind the player
  EXPECT_TRUE(seen(44, 24 - 5));    // heading + 1's octant ends at north
  EXPECT_EQ(state(44, 24), kPlayerCellState);
}

TEST_F(ViewTest, AWallIsSeenAndHidesWhatLiesBehindIt) {
  loaded_map.map_grid[24][48] = kWall;
  update_view();
  EXPECT_TRUE(seen(48, 24));
  EXPECT_FALSE(seen(49, 24));
  EXPECT_EQ(get_view_glyph(48, 24), kWall);
  // What was seen is remembered with the "not seen now" state.
  EXPECT_EQ(view_layers.remembered_layer[24][2 * 48], kWall);
  EXPECT_EQ(view_layers.remembered_layer[24][2 * 48 + 1], kNotSeenState);
}

TEST_F(ViewTest, TheCellsSeenAreExactlyThoseTheLinesReach) {
  // The lines of octant 0 from the player: every cell a line steps on up to its
  // length, the same walk the sight-line table describes.
  loaded_map.map_level = kLocalMapKind;
  player_position.player_heading = 1;  // octants 7, 0, 1, 2
  update_view();
  std::set<std::pair<int, int>> expected;
  for (int octant : {7, 0, 1, 2}) {
    static constexpr int xs[8] = {1, 1, -1, -1, -1, -1, 1, 1}, ys[8] = {-1, -1, -1, -1, 1, 1, 1, 1};
    const bool main_x = octant == 0 || octant == 3 || octant == 4 || octant == 7;
    for (int line = 0; line < kSightLines; ++line) {
      int x = player_position.player_x, y = player_position.player_y;
      for (int i = 0; i <= sight_lines.length[line]; ++i) {
        const int side = sight_line_bit(line, i % 40);
        if (main_x) x += xs[octant], y += side * ys[octant];
        else y += ys[octant], x += side * xs[octant];
        expected.insert({x, y});
      }
    }
  }
  for (int y = 1; y <= 47; ++y)
    for (int x = 1; x <= 88; ++x)
      if (x != player_position.player_x || y != player_position.player_y) {
        const bool reached = expected.count({x, y}) == 1;
        EXPECT_EQ(seen(x, y), reached) << x << "," << y;
        // The map memory keeps exactly those cells, and nothing behind.
        EXPECT_EQ(view_layers.remembered_layer[y][2 * x], reached ? kOpen : ' ') << x << "," << y;
        EXPECT_EQ(view_layers.remembered_layer[y][2 * x + 1], kNotSeenState);
      }
}

TEST_F(ViewTest, AFireBeyondTheRadiusIsSeenWithItsSquare) {
  view_state.view_radius = 3;
  add_thing(kThingFire, 44 + 8, 24, 0, 50);
  update_view();
  EXPECT_TRUE(seen(44 + 3, 24));
  EXPECT_FALSE(seen(44 + 4, 24));
  for (int dx = 5; dx <= 11; ++dx) EXPECT_TRUE(seen(44 + dx, 24)) << dx;  // radius 3 round the fire
  EXPECT_FALSE(seen(44 + 12, 24));
  EXPECT_TRUE(is_lit(44 + 8, 24 + 3));
}

TEST_F(ViewTest, AnUnlitInteriorShowsOnlyWhatFireplacesAndExitsLight) {
  loaded_map.map_level = kInteriorMapKind;
  view_state.view_radius = 0;
  loaded_map.map_grid[24][50] = 4;         // a fireplace lights radius 1
  loaded_map.map_grid[18][54] = kFirePit;  // an exit lights radius 4
  update_view();
  EXPECT_FALSE(seen(45, 24));  // the cell next to the player stays dark
  EXPECT_TRUE(seen(49, 24));
  EXPECT_TRUE(seen(51, 24));
  EXPECT_FALSE(seen(52, 24));
  EXPECT_TRUE(seen(54, 19));
}

TEST_F(ViewTest, CellsNearTheEdgeOfSightAreShaded) {
  view_state.view_radius = 8;
  update_view();
  // Distance 4 keeps "seen now"; 5..8 shade 150..153; beyond, the lit-less lines
  // stop at the radius.
  EXPECT_EQ(state(44 + 4, 24), kSeenState);
  for (int d = 5; d <= 8; ++d) EXPECT_EQ(state(44 + d, 24), 150 + d - 5) << d;
}

TEST_F(ViewTest, ThingsAndCreaturesDrawInListOrder) {
  object_store.object_templates[5] = ObjectRecord{};
  object_store.object_templates[5].glyph = 120;
  scene_creatures.creature_table[0].body = 2;
  scene_creatures.creature_table[0].picture = 140;
  add_thing(kThingItem, 46, 24, 5, 1);           // drawn, then covered by the creature
  add_thing(kThingCreature, 46, 24, 1000, 1);
  add_thing(kThingItem, 47, 24, 5, 1);
  scene_creatures.creature_table[1].body = 2;
  scene_creatures.creature_table[1].picture = 141;
  add_thing(kThingCreature, 47, 24, 1001, 1);   // drawn over the item
  add_thing(kThingItem, 47, 24, 5, 2);           // an item after a creature is not drawn
  loaded_map.map_grid[24][48] = 81;                         // nothing is drawn on glyph 81
  terrain_state.terrain_types[81].sprite = 81;
  scene_creatures.creature_table[2].body = 2;
  scene_creatures.creature_table[2].picture = 142;
  add_thing(kThingCreature, 48, 24, 1002, 1);
  add_thing(kThingAshes, 45, 24, 0, 1);
  update_view();
  EXPECT_EQ(get_view_glyph(46, 24), 140);
  EXPECT_EQ(state(46, 24), kCreatureDrawnState);
  EXPECT_EQ(get_view_glyph(47, 24), 141);
  EXPECT_EQ(get_view_glyph(48, 24), 81);
  EXPECT_EQ(get_view_glyph(45, 24), 36);
  EXPECT_EQ(state(45, 24), kThingDrawnState);
}

// A trail end shows the creature that left it when it is a big one (an elk),
// plain ground for a small one (a hare) and for a number the roster does not
// hold, even when read just after the elk's.
TEST_F(ViewTest, ATrailEndShowsItsBigCreature) {
  current_character.char_dir = "HERO";
  std::filesystem::create_directories(drive() / "HERO");
  std::vector<uint8_t> roster(3 * kCreatureRecordBytes, 0);
  const struct { int number; uint8_t size, picture; } kinds[] = {{1, 10, 133}, {2, 170, 150}};
  for (const auto& k : kinds) {
    Creature c{};
    c.body = 2;
    c.size = k.size;
    c.picture = k.picture;
    write_creature_record(c, std::span<uint8_t, kCreatureRecordBytes>(
                                 roster.data() + size_t(k.number) * kCreatureRecordBytes, kCreatureRecordBytes));
  }
  std::ofstream(drive() / "HERO" / "CONSTANT.CRE", std::ios::binary)
      .write(reinterpret_cast<const char*>(roster.data()), std::streamsize(roster.size()));
  add_thing(kThingTrailEnd, 46, 24, 2, 0);
  add_thing(kThingTrailEnd, 47, 24, 9, 0);
  add_thing(kThingTrailEnd, 48, 24, 1, 0);
  update_view();
  EXPECT_EQ(get_view_glyph(46, 24), 150) << "the elk";
  EXPECT_EQ(get_view_glyph(47, 24), kOpen) << "nobody the roster holds";
  EXPECT_EQ(get_view_glyph(48, 24), kOpen) << "the hare";
  current_character.char_dir.clear();
}

TEST_F(ViewTest, WithoutPermanentMapCellsSeenBeforeAreBlack) {
  player_position.player_x = 12;  // the window's first column lies off the grid: a blank tile
  terrain_state.terrain_types[kOpen].sprite = 7;  // a road, drawn in the sprite bank
  update_view();
  player_position.player_heading = 4;  // about-turn: what was ahead is now only remembered
  const int saved = setup.permanent_map;
  for (int option : {0, 1}) {
    setup.permanent_map = option;
    update_view();
    EXPECT_EQ(state(18, 24), kNotSeenState);
    EXPECT_EQ(get_view_glyph(18, 24), 7);
    // The tile of (18, 24) lies 6 columns right of the player's tile.
    const int px = kViewLeft + 18 * (view_position.view_player_column - 1 + 6) + 9, py = kViewTop + 20 * (view_position.view_player_row - 1) + 10;
    const bool same = vram(px, py) == vram(kViewLeft + 9, py);
    EXPECT_EQ(same, option == 0) << "black like a cell off the grid, or greyed";
  }
  setup.permanent_map = saved;
}

TEST_F(ViewTest, LightsBurnDownAndGoOut) {
  const int32_t torch = create_object(0);
  ObjectRecord& t = object_store.object_instances[torch - kFirstInstanceId];
  t = ObjectRecord{};
  t.object_class = kClassTool;
  t.type = 14;
  t.extra = 1;
  t.quality = 2;
  t.days = 1;
  std::strcpy(t.name, "Torch");
  player.inventory_ids[0] = torch;
  player.inventory_counts[0] = 1;
  loaded_map.map_level = kInteriorMapKind;
  view_state.view_radius = 0;
  for (int i = 0; i < 40 && player.inventory_ids[0] == torch; ++i) update_view();
  EXPECT_EQ(player.inventory_ids[0], 0) << "the torch has burnt out and left the pack";
  EXPECT_EQ(notebox_state.lastnote, "Torch has burnt out.");
}

}  // namespace
}  // namespace ndv
