// Caves: the ways in and out of each level, the shape the finish pass leaves,
// and the tunnels and rooms.
#include "ndv/world/caves.h"

#include <gtest/gtest.h>

#include "ndv/world/places.h"
#include "ndv/world/tests/local_area_fixture.h"

namespace ndv {
namespace {

using Caves = LocalAreaTest;

// Builds cave levels headless through the local-area fixture and checks the saved maps and thing
// lists, then tests the digging helpers on their own. Each level case is rebuilt for many seeds,
// and every build must give the expected ways in and out, a solid border and things standing on
// open cells. The helper tests start from init_gen_buffer, set cells by hand, run one step and
// read cells back, so each relies on that reset coming first.
TEST_F(Caves, EveryLevelHasItsWays) {
  struct Case {
    const char* place;
    const char* name;
    int exits, up, down;
    unsigned seeds;
  };
  // The first level has an exit and a way down only, the last a way up only; the end levels and
  // the hidden cave run 200 seeds, the middle levels 40.
  const Case cases[] = {
      {"CAVE", "1m01", 1, 0, 1, 200},
      {"CAVE", "1m02", 0, 1, 1, 40},
      {"CAVE", "1m19", 0, 1, 1, 40},
      {"CAVE", "1m20", 0, 1, 0, 200},
      {"HIDDEN_CAVE", "2m01", 1, 0, 0, 200},
  };
  for (const Case& c : cases) {
    for (unsigned seed = 1; seed <= c.seeds; ++seed) {
      seed_random(seed);
      request_place(c.place, c.name);
      ASSERT_EQ(build_local_map(), 0);
      MapFile map = read_map(std::string("HERO/") + c.name + ".map");
      ASSERT_EQ(map.rows.size(), 23u);
      const std::string label = std::string(c.name) + " seed " + std::to_string(seed);
      EXPECT_EQ(map.count(29), c.exits) << label;
      EXPECT_EQ(map.count('<'), c.up) << label;
      EXPECT_EQ(map.count('>'), c.down) << label;
      // No '1' or '2' glyph may survive into a saved map, for any seed.
      EXPECT_EQ(map.count('1') + map.count('2'), 0) << label;
      for (int y = 1; y <= 23; ++y) {
        ASSERT_EQ(map.rows[size_t(y - 1)].size(), 49u);
        for (int x = 1; x <= 48; ++x) {
          if (y == 1 || y == 23 || x == 1 || x == 48) {
            EXPECT_EQ(map.at(x, y), '#') << label;
          }
        }
      }
      int hidden_things = 0;
      for (const Thing& t : read_things(std::string("HERO/") + c.name + ".dat")) {
        // Hidden things are counted before the item and creature filter, so they skip the cell
        // check below.
        if (t.kind == kThingPreparing) ++hidden_things;
        if (t.kind != kThingItem && t.kind != kThingCreature) continue;
        EXPECT_NE(t.id, 0) << label;
        EXPECT_EQ(map.at(t.x, t.y), 250) << label;
      }
      // The hidden cave keeps what it hides.
      if (c.exits == 1 && c.down == 0) {
        EXPECT_EQ(hidden_things, 1) << label;
      }
    }
  }
}

TEST_F(Caves, TunnelsLeaveFloorAndRoomsLeaveTunnels) {
  init_gen_buffer();
  for (int x = 5; x <= 30; ++x) set_gen_cell(x, 10, kGenFloor);
  seed_random(3);
  // The tunnel crosses the floor row at y 10, which must stay floor; only its two end cells are
  // checked as tunnel.
  dig_tunnel(4, 4, 32, 18);
  for (int x = 5; x <= 30; ++x) EXPECT_EQ(gen_cell(x, 10), kGenFloor);
  EXPECT_EQ(gen_cell(4, 4), kGenTunnel);
  EXPECT_EQ(gen_cell(32, 18), kGenTunnel);
  dig_tunnel(4, 4, 39, 10);  // beyond the digging area: nothing
  EXPECT_EQ(gen_cell(39, 10), kGenSolid);

  init_gen_buffer();
  for (int y = 2; y <= 22; ++y) set_gen_cell(12, y, kGenTunnel);
  for (unsigned seed = 1; seed <= 50; ++seed) {
    seed_random(seed);
    // Fifty rooms at the same spot, one per seed, must never overwrite the tunnel column at x 12.
    dig_walled_room(10, 8);
  }
  for (int y = 2; y <= 22; ++y) EXPECT_EQ(gen_cell(12, y), kGenTunnel) << y;
}

TEST_F(Caves, WaysOutsideTheScannedPartStillFindFloor) {
  init_gen_buffer();
  set_gen_cell(44, 20, kGenTunnel);
  set_gen_cell(45, 20, kGenFloor);
  // The only open cells are a tunnel at (44,20) and a floor at (45,20); byte 29 takes the tunnel
  // and '>' takes the floor.
  place_cave_way(29);
  place_cave_way('>');
  EXPECT_EQ(gen_cell(44, 20), 29);
  EXPECT_EQ(gen_cell(45, 20), '>');

  // Inside it, the first floor cell in reading order; ground after an earthen
  // cell becomes earthen.
  init_gen_buffer();
  set_gen_cell(20, 5, kGenFloor);
  set_gen_cell(10, 6, kGenFloor);
  place_cave_way('<');
  EXPECT_EQ(gen_cell(20, 5), '<');
  set_gen_cell(5, 7, kGenEarthen);
  set_gen_cell(8, 7, kGenFloor);
  set_gen_cell(8, 8, kGenFloor);
  // Three floor cells remain, because '<' took (20,5). (10,6) comes before any earthen cell and
  // becomes ground. (8,7) follows the earthen cell at (5,7), and (8,8) follows (8,7) once it is
  // earthen.
  EXPECT_EQ(replace_glyph(kGenFloor, terrain_byte::kGround, 0), 3);
  EXPECT_EQ(gen_cell(10, 6), terrain_byte::kGround);
  EXPECT_EQ(gen_cell(8, 7), kGenEarthen);
  EXPECT_EQ(gen_cell(8, 8), kGenEarthen);
}

// Without ground nothing is stocked, and the draws give up.
TEST_F(Caves, NoGroundNoStock) {
  init_gen_buffer();
  stock_cave();
  place_culture_creatures(3, 6, "VILLAGER");
  // On a cleared buffer, every thing slot keeps kind 0.
  for (const Thing& t : local_area_generation.things) EXPECT_EQ(t.kind, 0);
}

}  // namespace
}  // namespace ndv
