#include "ndv/base/sleep_state.h"

namespace ndv {

SleepState sleep_state;
TimedActionState timed_action;

}  // namespace ndv
