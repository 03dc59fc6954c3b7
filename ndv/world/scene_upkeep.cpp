#include "ndv/world/scene_upkeep.h"

namespace ndv {

int32_t trail_move_due = 0;

}  // namespace ndv
