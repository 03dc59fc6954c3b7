// The clock as programs see it. Headless, time is virtual: it moves only
// through delays, key waits, script waits and busy clock reads, so two runs
// give the same result. In a window or terminal it is the real clock.
//
// Every clock read (wall_clock, centiseconds, bios_ticks in timer.h, and the
// VGA status port 3DAh) is a poll point, so a program may wait for the clock by
// reading it in a loop. Headless, where time passes only when the program lets
// it, a program that keeps reading the clock while no time passes moves it on
// by a small fixed step a read (after the first few), the same on every run.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc {

using Nanos = int64_t;
constexpr Nanos kNanosPerMs = 1'000'000;

// Lets `ms` milliseconds pass (the machine keeps running its devices and
// interrupts meanwhile).
void delay_ms(uint32_t ms);

// Wall clock of the virtual PC: the start moment (NDV_CLOCK; else headless
// 2000-01-01 08:00:00, in a window or terminal the host's local time) plus
// machine time. Broken down as local time, with no time zone.
std::tm wall_clock();
// Hundredths of a second since boot (the 1/100 s counter), for short intervals.
uint32_t centiseconds();

}  // namespace pc
