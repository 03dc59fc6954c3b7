// Actions that last minutes or hours, and sleep.
#pragma once
#include <cstdint>

namespace ndv {

// Why the sleep ended: 0 normally, 1 attacked, 2 bad dream, 3 an event is about
// to happen, 4 no longer lying, 5 cold, 6 rain, 7 a strange night event.
extern uint8_t wake_code;
// 1 while the player sleeps.
extern uint8_t sleeping;

}  // namespace ndv
