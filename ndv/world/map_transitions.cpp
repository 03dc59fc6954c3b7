#include "ndv/world/map_transitions.h"

#include "ndv/world/player_position.h"

namespace ndv {

int32_t zoom_rebuilding = 0;
int32_t arrival_picture_shown = 0;

// The traces and the places come with the map transitions.
void report_recent_activity() {}
void enter_place() {}


// Stand-in: the player goes on to the neighbouring world sheet, or after asking
// leaves the local map for the world map; until then he steps back onto the
// edge of the current map.
void walk_off_map_edge(int x, int y) {
  player_x = x < 21 ? 21 : x > 68 ? 68 : x;
  player_y = y < 13 ? 13 : y > 35 ? 35 : y;
}

}  // namespace ndv
