// The machine's side of the clock: machine time, timed devices, and the
// start and catch-up of the clock. Headless, devices act at exact virtual
// moments; in a window or terminal they catch up at the machine's poll points.
// The clock reads of the devices themselves (no poll) are in machine_internal.h.
#pragma once
#include <cstdint>
#include <ctime>

#include "platform/clock.h"

namespace pc {

constexpr Nanos kNever = INT64_MAX;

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

// The busy-read rule of clock.h: the first kFreeClockReads reads at one
// moment cost nothing, and each further read lets kBusyReadStepNs pass.
constexpr int kFreeClockReads = 8;
constexpr Nanos kBusyReadStepNs = 10'000;

// Machine time since boot, read as a program reads the clock (a poll point).
Nanos now_ns();
bool clock_is_virtual();

// Lets time pass: virtual time moves on at once (devices acting on the way);
// real time sleeps while the machine keeps polling its front end.
void advance_ns(Nanos delta);

// For DOS set date/time: moves the wall clock without moving machine time.
void set_wall_clock(const std::tm& when);

// Seconds since 1970 of a broken-down naive local time (no time zone).
std::time_t naive_seconds(const std::tm& when);

// Called by the machine.
void clock_reset(bool virtual_time, std::time_t start_seconds);
// Runs every timed device whose moment has come, then delivers interrupts.
void clock_catch_up();

}  // namespace pc
