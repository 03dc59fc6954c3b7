#include "ndv/base/player_position.h"

namespace ndv {

PlayerPosition player_position;

}  // namespace ndv
