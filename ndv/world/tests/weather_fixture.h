// A machine with an open local map, the player at (44, 24) in June, fair
// weather and no things: what the weather's and the cold's tests start from.
#pragma once
#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/sleep_state.h"
#include "ndv/interface/notebox.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/weather_state.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace ndv {

class WeatherTest : public pc::testing::MachineTest {
 protected:
  static constexpr int kOpen = 250, kRoofed = 251;

  void SetUp() override {
    MachineTest::SetUp();
    pc::reset_run_state();
    player.month = 6;
    terrain_state.terrain_types[kRoofed].flags = kTerrainRoofed;
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    loaded_map.map_level = kLocalMapKind;
    player_position.player_x = 44;
    player_position.player_y = 24;
    notebox_state.lastnote.clear();
  }
};

}  // namespace ndv
