/*
 * Defines the two movement globals and registers each, under its name, with pc::RunStateReset.
 */
#include "ndv/world/movement_state.h"

#include "platform/pc.h"

namespace ndv {

MovementFlags movement_flags;
const pc::RunStateReset reset_movement_flags("movement_flags", movement_flags);
MovementState movement;
const pc::RunStateReset reset_movement("movement", movement);

}  // namespace ndv
