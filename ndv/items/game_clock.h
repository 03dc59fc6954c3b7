// The game clock in the player record: minutes roll into hours, days of 30,
// months of 12 and years; every new hour runs the hourly upkeep.
#pragma once
#include <cstdint>

namespace ndv {

// The clock's memory of the last hour it saw.
struct ClockState {
  // The hour at the previous advance_clock; a change runs hourly_update.
  int32_t last_clock_hour = 0;
};
extern ClockState clock_state;

// Normalises the clock after minutes (or hours) were added; timed skill bonuses
// lose an hour with every hour that passes.
void advance_clock();
// The hourly upkeep: weather, trails, the date line, the view, the cold, the
// night check and the early-morning course event.
void hourly_update();
// At night in the wild, with many acts noticed by the guardians: the spirits'
// favour message is due and a sleeper wakes.
void night_check();

}  // namespace ndv
