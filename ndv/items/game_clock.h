// The game clock in the player record: minutes roll into hours, days of 30,
// months of 12 and years; every new hour runs the hourly upkeep.
#pragma once
#include <cstdint>

namespace ndv {

// The clock's memory of the last hour it saw.
struct ClockState {
  // The hour at the previous advance_clock; a change runs the hourly upkeep.
  int32_t last_clock_hour = 0;
};
extern ClockState clock_state;

// The hourly upkeep the clock runs at each new hour (hourly_update in
// hourly_upkeep.h, which the program hands in (hand_in_call_tables), so that the
// clock lies below the rules it runs); tests may put a recorder in.
struct ClockCalls {
  void (*hourly_update)() = nullptr;
};
extern ClockCalls clock_calls;

// Normalises the clock after minutes (or hours) were added; timed skill bonuses
// lose an hour with every hour that passes.
void advance_clock();

}  // namespace ndv
