// The real-time front ends' counterpart of the headless rule for busy loops: a
// program that tests for a key again and again with nothing in between spins
// on the keyboard. Past a few such tests in a row, each test waits up to
// kWaitMs for host input instead, which gives the processor away and still
// takes a key the moment it comes.
#pragma once
#include <chrono>
#include <cstdint>

namespace pc {

class KeySpin {
 public:
  static constexpr int kWaitMs = 1;

  // A key test found nothing: true when it should wait for input. Call
  // `tested` once the test (and any wait) is over.
  bool should_wait() {
    tests_ = Clock::now() - last_test_ < kGap ? tests_ + 1 : 0;
    if (tests_ < kTests) return false;
    ++waits_;
    return true;
  }
  void tested() { last_test_ = Clock::now(); }
  // The front end's own work between two tests (drawing the window) does not
  // count as the program's.
  void own_work(std::chrono::steady_clock::duration took) { last_test_ += took; }
  // How often a test has waited, for tests.
  uint64_t waits() const { return waits_; }

 private:
  using Clock = std::chrono::steady_clock;
  // Tests that found nothing, each this soon after the one before, are a spin.
  static constexpr auto kGap = std::chrono::microseconds(200);
  static constexpr int kTests = 50;

  Clock::time_point last_test_{};
  int tests_ = 0;
  uint64_t waits_ = 0;
};

}  // namespace pc
