// The graphics machine with the game's sight lines and every run state at its
// start, on an open local map at noon in June: ground (kOpenGround) on every
// cell, the player at (44, 24) facing east, no things and no creatures. The
// fixtures of the view, the player's steps, the scene, the pack and the timed
// actions start from it.
#pragma once
#include <cstring>
#include <filesystem>
#include <initializer_list>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view.h"
#include "ndv/world/view_layers.h"
#include "platform/pc.h"

namespace ndv::testing {

constexpr int kOpenGround = 250;

class OpenMapTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    copy_game_files_to_drive({"linedist.arr"});
    pc::reset_run_state();
    player.month = 6;
    player.hour = 12;
    terrain_state.terrain_types[kOpenGround].flags = kTerrainGround;
    std::memset(loaded_map.map_grid, kOpenGround, sizeof loaded_map.map_grid);
    clear_view_layers();
    init_sight_lines();
    load_sight_line_lengths(15);
    loaded_map.map_level = kLocalMapKind;
    player_position.player_x = 44;
    player_position.player_y = 24;
    player_position.player_heading = 0;
  }
  // Files of the game directory, copied to drive C: as the build placed them.
  void copy_game_files_to_drive(std::initializer_list<const char*> names) {
    namespace fs = std::filesystem;
    for (const char* name : names)
      fs::copy_file(fs::path(NDV_GAME_DIR) / name, drive() / name, fs::copy_options::overwrite_existing);
  }
};

}  // namespace ndv::testing
