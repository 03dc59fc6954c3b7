/*
 * Defines the turn flags, registered by name for the run-state reset.
 */
#include "ndv/base/turn_flags.h"

#include "platform/pc.h"

namespace ndv {

TurnFlags turn_flags;
const pc::RunStateReset reset_turn_flags("turn_flags", turn_flags);

}  // namespace ndv
