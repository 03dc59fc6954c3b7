// The open local map (open_map_fixture.h) with a sprite for every terrain
// byte, a wall that blocks sight and the view's radius at 15: what the view's
// and the creatures' sight tests start from.
#pragma once
#include "ndv/creatures/creature.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/tests/open_map_fixture.h"
#include "ndv/world/thing_list.h"

namespace ndv {

class ViewTest : public testing::OpenMapTest {
 protected:
  static constexpr int kOpen = testing::kOpenGround, kWall = 200, kFirePit = 29;

  void SetUp() override {
    OpenMapTest::SetUp();
    for (int t = 0; t < 256; ++t) terrain_state.terrain_types[size_t(t)].sprite = uint8_t(t);
    terrain_state.terrain_types[kWall].flags = kTerrainBlocksSight | kTerrainBlocksMove;
    view_state.maximum_radius = 15;
    view_state.view_radius = 15;
  }
  void TearDown() override {
    view_flags.view_drawing_held = 0;
    GraphicsTest::TearDown();
  }
  static int state(int x, int y) { return get_view_state(x, y); }
  static bool seen(int x, int y) { return state(x, y) != kNotSeenState; }
};

}  // namespace ndv
