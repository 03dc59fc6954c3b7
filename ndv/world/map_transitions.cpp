#include "ndv/world/map_transitions.h"

#include "ndv/base/player_position.h"

namespace ndv {

int32_t zoom_rebuilding = 0;

// Stand-in: on the world map the traces of people at the player's cell are
// told; until then there are none.
void report_recent_activity() {}

// Stand-in: the camp, cave, settlement, village, stairs or exit at the
// player's cell is entered (1); until then there are no places (0).
int enter_place() { return 0; }


// Stand-in: the player goes on to the neighbouring world sheet, or after asking
// leaves the local map for the world map; until then he steps back onto the
// edge of the current map.
void walk_off_map_edge(int x, int y) {
  player_x = x < 21 ? 21 : x > 68 ? 68 : x;
  player_y = y < 13 ? 13 : y > 35 ? 35 : y;
}


// Stand-in: the player zooms into the local map of his world cell or out to the world map; until then he stays where he is.
void zoom_map(int, int) {}

// Stand-in: the character leaves for a new world made for him; until then he stays.
void journey_to_new_world() {}

}  // namespace ndv
