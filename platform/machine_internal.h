// What the platform's own code shares between its devices, and its tests may
// use: the machine's two locks and the clock read that is not a poll point.
// Game code never includes this; it keeps data apart from its interrupt
// handlers with disable() and enable() (interrupts.h).
#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>

#include "platform/clock.h"

namespace pc {

// Lock order: irq_mutex before bus_mutex, never the other way.
// bus_mutex guards device state (ports, DMA, card); irq_mutex is held while
// interrupts are off and while a handler runs. Code that holds bus_mutex never
// delivers interrupts, polls or turns interrupts off.
//
// The bus lock counts its releases, so the clock can tell cheaply that no
// device has changed since it last looked at them.
class BusMutex {
 public:
  void lock() { mutex_.lock(); }
  bool try_lock() { return mutex_.try_lock(); }
  void unlock() {
    // Only the holder writes the count: a plain increment is enough.
    releases_.store(releases_.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    mutex_.unlock();
  }
  uint64_t releases() const { return releases_.load(std::memory_order_relaxed); }

 private:
  std::recursive_mutex mutex_;
  std::atomic<uint64_t> releases_{0};
};
BusMutex& bus_mutex();
std::mutex& irq_mutex();

// Machine time for the devices and the front ends: no poll, no busy-read rule,
// safe under the bus lock and from any thread.
Nanos machine_ns();
std::tm machine_wall_clock();
// What every clock read of a program does first (clock.h): a poll, and
// headless the busy-read rule. Never under the bus lock.
void clock_read_point();

// True on the thread that booted the machine (the program's own thread).
bool on_main_thread();

}  // namespace pc
