// Where the player stands on the current map and which way he faces.
#pragma once

namespace ndv {

// The player's place on the current map, loaded with the game (not reset by
// pc::reset_run_state).
struct PlayerPosition {
  // View coordinates: 1..88 by 1..47, the centre map is 21..68 by 13..35.
  int player_x = 0;
  int player_y = 0;
  // 0..7, counter-clockwise from east.
  int player_heading = 0;
};
extern PlayerPosition player_position;

}  // namespace ndv
