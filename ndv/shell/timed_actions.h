// Actions that last minutes or hours, and sleep.
#pragma once
#include <string_view>

#include "ndv/base/sleep_state.h"

namespace ndv {

// Lets the world go on for the minutes of an action named by the label; 1 when
// the time has passed, 0 when the action was refused or cut short.
int spend_time(int minutes, std::string_view label);
// The Sleep command: hour by hour, twenty world updates an hour, until the
// hours are slept or something wakes the sleeper; then the waking message.
void go_to_sleep();

}  // namespace ndv
