// One clock for the whole machine. Headless, time is virtual: it moves only
// through delays, key waits and script waits, and devices act at exact virtual
// moments. In a window or terminal it is the real clock, and devices catch up at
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

// Machine time since boot.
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
