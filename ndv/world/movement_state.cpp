#include "ndv/world/movement_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

MovementFlags movement_flags;
const GameStateReset reset_movement_flags("movement_flags", movement_flags);
MovementState movement;
const GameStateReset reset_movement("movement", movement);

}  // namespace ndv
