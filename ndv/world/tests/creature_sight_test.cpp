// What a creature sees of the player: along its sight lines, unless a wall
// stands between, he hides or he is away.
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "ndv/base/player_position.h"
#include "ndv/world/creature_sight.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/thing_list.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/sight_line_bits.h"
#include "ndv/world/tests/view_fixture.h"

namespace ndv {
namespace {

using CreatureSightTest = ViewTest;

TEST_F(CreatureSightTest, ACreatureSeesThePlayerUnlessAWallOrHidingStandsBetween) {
  struct Case {
    int x, y, wall_x, hidden, away, sees;
  } cases[] = {
      {30, 24, 0, 0, 0, 1},   // west, open
      {50, 17, 0, 0, 0, 1},   // north-east, off the diagonal
      {80, 24, 0, 0, 0, 1},   // far beyond any view radius
      {30, 24, 37, 0, 0, 0},  // a wall between
      {30, 24, 0, 1, 0, 0},   // hiding
      {30, 24, 0, 0, 1, 0},   // the player away
      {44, 24, 0, 0, 0, 0},   // the player's own cell
  };
  for (const Case& c : cases) {
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    if (c.wall_x) loaded_map.map_grid[24][c.wall_x] = kWall;
    movement_flags.player_hidden = c.hidden;
    scene_flags.player_away = uint8_t(c.away);
    EXPECT_EQ(creature_sees_player(c.x, c.y), c.sees) << c.x << "," << c.y;
  }
}

// As the scene is set (a load, an area entry) a trader who sees the player
// watches him at once: the first pick-up is a trade, not a theft.
TEST_F(CreatureSightTest, ATraderInSightWatchesFromTheSceneOn) {
  struct Case {
    int mode, posture, wall_x, watching;
  } cases[] = {
      {kModeTrading, 0, 0, 1},   // in the open
      {kModeTrading, 0, 37, 0},  // a wall between
      {kModeTrading, 4, 0, 0},   // lying senseless
      {kModeIdle, 0, 0, 0},      // no trader
  };
  for (const Case& c : cases) {
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    if (c.wall_x) loaded_map.map_grid[24][c.wall_x] = kWall;
    pc::reset_scene_state();
    thing_list[0] = Thing{30, 24, kThingCreature, 1, kCreatureIdOffset};
    scene_creatures.creature_table[0].body = kBodyHuman;
    scene_creatures.creature_table[0].mode = uint8_t(c.mode);
    scene_creatures.creature_table[0].posture = uint8_t(c.posture);
    scene_flags.trader_watching = uint8_t(1 - c.watching);
    watch_for_traders();
    EXPECT_EQ(scene_flags.trader_watching, c.watching) << c.mode << " " << c.posture << " " << c.wall_x;
    EXPECT_EQ(scene_creatures.creature_table[0].alert, c.watching) << "he has noticed the player";
  }
  pc::reset_scene_state();
}

// Every cell of a grid with scattered walls, against a plain walk of all 46
// lines of the four octants, each line to its stop: a creature sees the player
// exactly when one of them enters his cell.
TEST_F(CreatureSightTest, ACreatureSeesThePlayerExactlyWhenOneOfItsLinesReachesHim) {
  static constexpr int kSteps[8][3] = {{1, -1, 1}, {1, -1, 0}, {-1, -1, 0}, {-1, -1, 1},
                                {-1, 1, 1}, {-1, 1, 0}, {1, 1, 0},   {1, 1, 1}};
  auto walked = [](int x, int y) {
    const int dx = player_position.player_x - x, dy = player_position.player_y - y;
    if (dx == 0 && dy == 0) return 0;
    const int d = dy == 0 ? (dx > 0 ? 0 : 4) : dx == 0 ? (dy < 0 ? 2 : 6) : dy < 0 ? (dx > 0 ? 1 : 3)
                                                                                     : (dx < 0 ? 5 : 7);
    for (int k : {d - 2, d - 1, d, d + 2}) {
      const int* o = kSteps[(k + 8) % 8];
      for (int line = 0; line < 46; ++line) {
        int cx = x, cy = y;
        for (int i = 0; i < 200; ++i) {
          const bool side = sight_line_bit(line, i % 40) != 0;
          if (o[2]) {
            cx += o[0];
            if (side) cy += o[1];
          } else {
            cy += o[1];
            if (side) cx += o[0];
          }
          if (cx == player_position.player_x && cy == player_position.player_y) return 1;
          if (cx <= 1 || cx >= 88 || cy <= 1 || cy >= 47) break;
          if (loaded_map.map_grid[cy][cx] == kWall) break;
        }
      }
    }
    return 0;
  };
  for (int y = 1; y <= 47; ++y)
    for (int x = 1; x <= 88; ++x) loaded_map.map_grid[y][x] = uint8_t((x * 13 + y * 7) % 17 == 0 ? kWall : kOpen);
  for (auto [px, py] : {std::pair{44, 24}, std::pair{5, 40}, std::pair{70, 3}}) {
    player_position.player_x = px;
    player_position.player_y = py;
    loaded_map.map_grid[py][px] = kOpen;
    int seen = 0;
    for (int y = 1; y <= 47; ++y) {
      for (int x = 1; x <= 88; ++x) {
        const int expected = walked(x, y);
        seen += expected;
        ASSERT_EQ(creature_sees_player(x, y), expected) << "a creature at " << x << "," << y << ", the player at "
                                                         << px << "," << py;
      }
    }
    EXPECT_GT(seen, 500) << "the walls leave much of the grid in sight";
  }
}

}  // namespace
}  // namespace ndv
