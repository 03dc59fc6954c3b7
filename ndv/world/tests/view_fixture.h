// The graphics machine with the game's sight lines, an open local map at noon
// in June, the player at (44, 24) facing east, no things and no creatures: what
// the view's and the creatures' sight tests start from.
#pragma once
#include <cstring>
#include <filesystem>

#include "ndv/base/game_reset.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"

namespace ndv {

class ViewTest : public testing::GraphicsTest {
 protected:
  static constexpr int kOpen = 250, kWall = 200, kFirePit = 29;

  void SetUp() override {
    GraphicsTest::SetUp();
    std::filesystem::copy_file(std::filesystem::path(NDV_GAME_DIR) / "linedist.arr", drive() / "linedist.arr");
    reset_game_state();
    player.month = 6;
    player.hour = 12;
    for (int t = 0; t < 256; ++t) terrain_state.terrain_types[size_t(t)].sprite = uint8_t(t);
    terrain_state.terrain_types[kOpen].flags = kTerrainGround;
    terrain_state.terrain_types[kWall].flags = kTerrainBlocksSight | kTerrainBlocksMove;
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    clear_view_layers();
    init_sight_lines();
    loaded_map.map_level = kLocalMapKind;
    view_state.maximum_radius = 15;
    load_sight_line_lengths(15);
    view_state.view_radius = 15;
    player_position.player_x = 44;
    player_position.player_y = 24;
    player_position.player_heading = 0;
  }
  void TearDown() override {
    view_flags.view_drawing_held = 0;
    GraphicsTest::TearDown();
  }
  static int state(int x, int y) { return get_view_state(x, y); }
  static bool seen(int x, int y) { return state(x, y) != kNotSeenState; }
};

}  // namespace ndv
