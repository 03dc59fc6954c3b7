#include "ndv/base/sleep_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

SleepState sleep_state;
const GameStateReset reset_sleep_state("sleep_state", sleep_state);
TimedActionState timed_action;
const GameStateReset reset_timed_action("timed_action", timed_action);

}  // namespace ndv
