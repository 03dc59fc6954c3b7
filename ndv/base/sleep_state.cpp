/*
 * Defines the sleep and timed-action state, each paired with a named pc::RunStateReset
 * registration.
 */
#include "ndv/base/sleep_state.h"

#include "platform/pc.h"

namespace ndv {

SleepState sleep_state;
const pc::RunStateReset reset_sleep_state("sleep_state", sleep_state);
TimedActionState timed_action;
const pc::RunStateReset reset_timed_action("timed_action", timed_action);

}  // namespace ndv
