// Sleep's reckoning: the hour the hero wakes at and the turns his effects run
// down while he sleeps (sleep_hero itself is declared in places.h).
#pragma once

namespace classic {

// The hour after W minutes of sleep: at least one hour passes; past 23 it is 8.
int hour_after_sleep(int hour, int w_minutes);
// How many times the effects count down for R: R modulo 256.
int sleep_countdowns(int r_minutes);
// Hostile creatures within 7 cells of the sleeper creep up beside him, each to
// the first free cell north, south, east, west, then north-east, south-east,
// south-west, north-west; true when the last of them found one.
bool creatures_creep_up();

}  // namespace classic
