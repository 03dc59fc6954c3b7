// Sleep's reckoning: the hour the hero wakes at and the turns his effects run
// down while he sleeps (sleep_hero itself is declared in places.h).
#pragma once

namespace classic {

// The hour after W minutes of sleep: at least one hour passes; past 23 it is 8.
int hour_after_sleep(int hour, int w_minutes);
// How many times the effects count down for R: R modulo 256.
int sleep_countdowns(int r_minutes);

}  // namespace classic
