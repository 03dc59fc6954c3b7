#include "ndv/world/movement_state.h"

namespace ndv {

MovementFlags movement_flags;
MovementState movement;

}  // namespace ndv
