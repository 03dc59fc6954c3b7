/*
 * Both functions scan the 3 × 3 block round a cell through get_terrain. One stops at the first of
 * the given bytes next to the player; the other adds terrain_has_flag over all nine cells.
 */
#include "ndv/world/terrain_around.h"

#include "ndv/base/player_position.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"

namespace ndv {

int terrain_near_player(std::string_view terrain_bytes) {
  for (int y = player_position.player_y - 1; y <= player_position.player_y + 1; ++y)
    for (int x = player_position.player_x - 1; x <= player_position.player_x + 1; ++x)
      if (terrain_bytes.find(char(get_terrain(x, y))) != std::string_view::npos) return 1;
  return 0;
}

int count_terrain_flag_around(int x, int y, int bit) {
  int n = 0;
  for (int cy = y - 1; cy <= y + 1; ++cy)
    for (int cx = x - 1; cx <= x + 1; ++cx) n += terrain_has_flag(get_terrain(cx, cy), bit);
  return n;
}

}  // namespace ndv
