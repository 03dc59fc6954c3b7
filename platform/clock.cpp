// Machine time, timed devices and the wall clock.
#include "platform/clock_internal.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/delay_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"

namespace pc {
namespace {

bool g_virtual = true;
// Written by the main program's thread only; read by any (the audio thread's pull).
std::atomic<Nanos> g_virtual_now{0};
Nanos g_last_read_ns = -1;  // virtual time at the last clock read of the main program
int g_still_reads = 0;      // clock reads at that moment so far
Nanos g_delay_end_ns = 0;   // real time: the end of the main program's delay that runs, 0 when none
std::chrono::steady_clock::time_point g_real_start;
std::time_t g_start_seconds = 0;  // wall clock at machine time 0, as seconds of a naive local time
std::vector<TimedDevice*> g_devices;

// The earliest moment a device acts, as run_devices last found it; it holds
// while the bus lock has not been released since (no device changed), so
// virtual time may move up to it without looking at the devices again.
std::atomic<Nanos> g_horizon{kNever};
std::atomic<uint64_t> g_horizon_releases{UINT64_MAX};

bool before_horizon(Nanos t) {
  return t < g_horizon.load(std::memory_order_relaxed) &&
         bus_mutex().releases() == g_horizon_releases.load(std::memory_order_relaxed);
}

// Runs due devices in time order up to `until`, delivering the interrupts each
// one raises before the next acts, as the CPU would between the two moments.
void run_devices(Nanos until) {
  for (;;) {
    TimedDevice* due = nullptr;
    Nanos when = kNever;
    {
      std::lock_guard lock(bus_mutex());
      for (TimedDevice* d : g_devices) {
        Nanos t = d->next_event();
        if (t < when) {
          when = t;
          due = d;
        }
      }
      if (!due || when > until) {
        g_horizon.store(when, std::memory_order_relaxed);
        // This hold's own release is the one that follows.
        g_horizon_releases.store(bus_mutex().releases() + 1, std::memory_order_relaxed);
        return;
      }
      if (g_virtual && when > g_virtual_now.load(std::memory_order_relaxed))
        g_virtual_now.store(when, std::memory_order_relaxed);
      due->run_until(when);
    }
    deliver_interrupts();
  }
}

// Days from 1970-01-01 of a civil date, and back (proleptic Gregorian).
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + int64_t(doe) - 719468;
}

std::tm civil_from_seconds(int64_t seconds) {
  int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  int64_t rest = seconds - days * 86400;
  int64_t z = days + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  std::tm t{};
  t.tm_year = int(y + (m <= 2)) - 1900;
  t.tm_mon = int(m) - 1;
  t.tm_mday = int(d);
  t.tm_hour = int(rest / 3600);
  t.tm_min = int(rest / 60 % 60);
  t.tm_sec = int(rest % 60);
  t.tm_wday = int((days % 7 + 11) % 7);  // 1970-01-01 was a Thursday
  t.tm_yday = int(days - days_from_civil(t.tm_year + 1900, 1, 1));
  return t;
}

}  // namespace

void add_timed_device(TimedDevice* device) {
  std::lock_guard lock(bus_mutex());
  g_devices.push_back(device);
}

void remove_timed_device(TimedDevice* device) {
  std::lock_guard lock(bus_mutex());
  std::erase(g_devices, device);
}

Nanos machine_ns() {
  if (g_virtual) return g_virtual_now.load(std::memory_order_relaxed);
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now() - g_real_start)
      .count();
}

void clock_read_point() {
  poll();
  if (!g_virtual || in_interrupt() || !on_main_thread()) return;
  Nanos now = g_virtual_now.load(std::memory_order_relaxed);
  if (now != g_last_read_ns) {
    g_last_read_ns = now;
    g_still_reads = 1;
    return;
  }
  if (g_still_reads < kFreeClockReads) {
    ++g_still_reads;
    return;
  }
  advance_ns(kBusyReadStepNs);
  g_last_read_ns = g_virtual_now.load(std::memory_order_relaxed);
}

Nanos now_ns() {
  clock_read_point();
  return machine_ns();
}

bool clock_is_virtual() { return g_virtual; }

void advance_ns(Nanos delta) {
  if (delta < 0) delta = 0;
  if (g_virtual) {
    Nanos target = g_virtual_now.load(std::memory_order_relaxed) + delta;
    if (!before_horizon(target)) run_devices(target);
    g_virtual_now.store(target, std::memory_order_relaxed);
    deliver_interrupts();
    return;
  }
  Nanos target = machine_ns() + delta;
  const bool outermost = on_main_thread() && g_delay_end_ns == 0;
  if (outermost) g_delay_end_ns = target;
  for (;;) {
    poll();
    Nanos left = target - machine_ns();
    if (left <= 0) break;
    std::this_thread::sleep_for(std::chrono::nanoseconds(std::min<Nanos>(left, 2 * kNanosPerMs)));
  }
  if (outermost) g_delay_end_ns = 0;
}

Nanos delay_end_ns() { return on_main_thread() ? g_delay_end_ns : 0; }

void delay_ms(uint32_t ms) { advance_ns(Nanos(ms) * kNanosPerMs); }

std::tm wall_clock() {
  clock_read_point();
  return machine_wall_clock();
}

std::tm machine_wall_clock() { return civil_from_seconds(g_start_seconds + machine_ns() / 1'000'000'000); }

uint32_t centiseconds() { return uint32_t(now_ns() / 10'000'000); }

std::time_t naive_seconds(const std::tm& when) {
  return days_from_civil(when.tm_year + 1900, unsigned(when.tm_mon + 1), unsigned(when.tm_mday)) *
             86400 +
         when.tm_hour * 3600 + when.tm_min * 60 + when.tm_sec;
}

void set_wall_clock(const std::tm& when) {
  g_start_seconds = naive_seconds(when) - machine_ns() / 1'000'000'000;
}

void clock_reset(bool virtual_time, std::time_t start_seconds) {
  g_virtual = virtual_time;
  g_virtual_now = 0;
  g_last_read_ns = -1;
  g_still_reads = 0;
  g_horizon_releases = UINT64_MAX;
  g_real_start = std::chrono::steady_clock::now();
  g_start_seconds = start_seconds;
}

void clock_catch_up() {
  if (Nanos now = machine_ns(); !before_horizon(now)) run_devices(now);
  deliver_interrupts();
}

}  // namespace pc
