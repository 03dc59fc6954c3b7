// One clock for the whole machine. Headless, time is virtual: it moves only
// through delays, key waits, script waits and busy clock reads, and devices act
// at exact virtual moments. In a window or terminal it is the real clock, and devices catch up at
// the machine's poll points.
#pragma once
#include <cstdint>
#include <ctime>

namespace pc {

using Nanos = int64_t;
constexpr Nanos kNever = INT64_MAX;
constexpr Nanos kNanosPerMs = 1'000'000;

// A device that acts at moments of machine time (the timer tick, the sound card's
// blocks). run_until is called under the bus lock with now >= next_event().
class TimedDevice {
 public:
  virtual ~TimedDevice() = default;
  virtual Nanos next_event() const = 0;
  virtual void run_until(Nanos now) = 0;
};
void add_timed_device(TimedDevice* device);
void remove_timed_device(TimedDevice* device);

// Clock reads: machine time since boot, the wall clock, the 1/100 s counter and
// the BIOS tick count (timer.h) are each a poll point, so a program may wait
// for the clock by reading it in a loop. Headless, where time passes only when
// the program lets it, a program that keeps reading the clock while no time
// passes moves it on: the first kFreeClockReads reads at one moment cost
// nothing, and each further read lets kBusyReadStepNs pass, the same on every
// run. Reading the VGA status port 3DAh counts as a clock read.
constexpr int kFreeClockReads = 8;
constexpr Nanos kBusyReadStepNs = 10'000;
Nanos now_ns();
bool clock_is_virtual();

// Lets time pass: virtual time moves on at once (devices acting on the way);
// real time sleeps while the machine keeps polling its front end.
void advance_ns(Nanos delta);
void delay_ms(uint32_t ms);

// Wall clock of the virtual PC: the start moment (NDV_CLOCK, or the host's local
// time) plus machine time. Broken down as local time, with no time zone.
std::tm wall_clock();
// Hundredths of a second since boot (the 1/100 s counter).
uint32_t centiseconds();
// For DOS set date/time: moves the wall clock without moving machine time.
void set_wall_clock(const std::tm& when);

// Seconds since 1970 of a broken-down naive local time (no time zone).
std::time_t naive_seconds(const std::tm& when);

// Called by the machine.
void clock_reset(bool virtual_time, std::time_t start_seconds);
// Runs every timed device whose moment has come, then delivers interrupts.
void clock_catch_up();

}  // namespace pc
