#include "ndv/world/creature_sight.h"

#include "ndv/base/player_position.h"
#include "ndv/creatures/creature_senses.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/movement_state.h"
#include "ndv/world/scene_flags.h"
#include "ndv/world/sight_line_bits.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view_state.h"

namespace ndv {

int creature_sees_player(int x, int y) {
  if (scene_flags.player_away) return 0;
  if (movement_flags.player_hidden && hiding_action(0) == 0) return 0;
  const int dx = player_position.player_x - x, dy = player_position.player_y - y;
  if (dx == 0 && dy == 0) return 0;
  int d;
  if (dy == 0) d = dx > 0 ? 0 : 4;
  else if (dx == 0) d = dy < 0 ? 2 : 6;
  else if (dy < 0) d = dx > 0 ? 1 : 3;
  else d = dx < 0 ? 5 : 7;
  for (int k : {d - 2, d - 1, d, d + 2}) {
    const Octant& o = kOctants[(k + 8) % 8];
    // A line whose main axis runs away from the player, or that cannot reach
    // his side offset, never enters his cell: skip those quickly.
    const int main_distance = o.main_x ? dx * o.x_step : dy * o.y_step;
    const int side_distance = o.main_x ? dy * o.y_step : dx * o.x_step;
    if (main_distance <= 0 || side_distance < 0 || side_distance > main_distance) continue;
    for (int line = 0; line < kSightLines; ++line) {
      // A line advances one cell along its main axis each step, so it can be
      // on the player's cell only after main_distance steps, and only when
      // that many steps hold exactly his side offset: other lines are not walked.
      const uint8_t* moves = sight_lines.side_moves_before[line];
      const int side_moves = main_distance / kSightLineSteps * moves[kSightLineSteps] +
                             moves[main_distance % kSightLineSteps];
      if (side_moves != side_distance) continue;
      const uint8_t* side = sight_lines.side_step[line];
      int cx = x, cy = y;
      for (int i = 0;; ++i) {
        const bool side_move = side[i % kSightLineSteps] != 0;
        if (o.main_x) {
          cx += o.x_step;
          if (side_move) cy += o.y_step;
        } else {
          cy += o.y_step;
          if (side_move) cx += o.x_step;
        }
        if (cx == player_position.player_x && cy == player_position.player_y) return 1;
        if (!on_grid(cx, cy) || cx == 1 || cx == 88 || cy == 1 || cy == 47) break;
        if (terrain_has_flag(loaded_map.map_grid[cy][cx], kTerrainBlocksSight)) break;
        // Past the player's main-axis distance the line cannot come back.
        if ((o.main_x ? (cx - x) * o.x_step : (cy - y) * o.y_step) >= main_distance) break;
      }
    }
  }
  return 0;
}

}  // namespace ndv
