// Events of the world: encounters, random events, the spirits' messages and trails.
#pragma once
#include <cstdint>

namespace ndv {

// The event waiting for the turn loop: 0 none, 1 encounter, 2 random event,
// 3 the forest spirits' favour report, 4 creature trails from the player's cell.
extern uint8_t pending_event;

}  // namespace ndv
