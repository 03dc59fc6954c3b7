// Where the player stands on the current map and which way he faces.
#pragma once

namespace ndv {

// View coordinates: 1..88 by 1..47, the centre map is 21..68 by 13..35.
extern int player_x;
extern int player_y;
// 0..7, counter-clockwise from east.
extern int player_heading;

}  // namespace ndv
