#include "ndv/creatures/followers.h"

namespace ndv {

// The walk comes with creature movement; until then the creature stays.
void walk_to_player(int) {}

}  // namespace ndv
