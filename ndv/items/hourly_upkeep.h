// What every new hour of the clock brings: the weather, the trails, the date
// line, the view radius, the cold, the night check and the early-morning
// course event. The clock (game_clock.h) runs it through clock_calls.
#pragma once

namespace ndv {

// The hourly upkeep: weather, trails, the date line, the view, the cold, the
// night check and the early-morning course event.
void hourly_update();
// At night in the wild, with many acts noticed by the guardians: the spirits'
// favour message is due and a sleeper wakes.
void night_check();

}  // namespace ndv
