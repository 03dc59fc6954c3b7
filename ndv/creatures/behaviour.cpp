#include "ndv/creatures/behaviour.h"

#include <cstdlib>

#include "ndv/base/player_position.h"
#include "ndv/world/scene_upkeep.h"

namespace ndv {

int next_to_player(int x, int y) {
  if (scene_flags.player_away) return 0;
  return std::abs(x - player_x) < 2 && std::abs(y - player_y) < 2 ? 1 : 0;
}

// Stand-in: every creature that sleeps or has not noticed the player gets its
// noticing test at its own cell with the loudness; until then none hears.
void noise_wakes_creatures(int) {}

}  // namespace ndv
