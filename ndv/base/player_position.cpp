#include "ndv/base/player_position.h"

namespace ndv {

int player_x = 0;
int player_y = 0;
int player_heading = 0;

}  // namespace ndv
