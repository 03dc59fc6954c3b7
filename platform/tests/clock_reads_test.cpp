// Programs that wait by reading the clock or the VGA status port in a loop,
// with no delay in between, as DOS programs do: headless, every such loop ends,
// after the same number of reads on every run.
#include <functional>

#include "platform/bios/timer_internal.h"
#include "platform/clock_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/ports_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video/vga_status.h"

namespace pc {
namespace {

using ClockReadsTest = testing::MachineTest;

// Reads `read` until its value changes; the number of reads it took. Gives up
// (failing the test) rather than hanging.
uint64_t reads_until_change(const std::function<int64_t()>& read) {
  constexpr uint64_t kGiveUp = 50'000'000;
  int64_t first = read();
  for (uint64_t n = 1; n < kGiveUp; ++n)
    if (read() != first) return n;
  ADD_FAILURE() << "the value never changed";
  return kGiveUp;
}

// Spins until `done`; false (failing the test) when it never is.
bool spin_until(const std::function<bool()>& done) {
  for (uint64_t n = 0; n < 50'000'000; ++n)
    if (done()) return true;
  ADD_FAILURE() << "the wait never ended";
  return false;
}

TEST_F(ClockReadsTest, SpinningOnAnyClockReadEnds) {
  struct Case {
    const char* name;
    std::function<int64_t()> read;
  };
  const Case cases[] = {
      {"bios_ticks", [] { return int64_t(bios_ticks()); }},
      {"centiseconds", [] { return int64_t(centiseconds()); }},
      {"wall_clock", [] { return int64_t(wall_clock().tm_sec); }},
      {"now_ns", [] { return now_ns(); }},
  };
  for (const Case& c : cases) {
    Nanos start = now_ns();
    reads_until_change(c.read);
    EXPECT_GT(now_ns(), start) << c.name;
  }
}

TEST_F(ClockReadsTest, TheTickHookRunsWhileTheProgramSpinsOnTheTickCounter) {
  static int hook_calls;
  hook_calls = 0;
  set_vector(0x1C, [] { ++hook_calls; });
  uint32_t start = bios_ticks();
  ASSERT_TRUE(spin_until([start] { return bios_ticks() - start >= 18; }));
  EXPECT_EQ(hook_calls, 18);
  // A second of virtual time at 10 us a read: the rule's own step, nothing else.
  EXPECT_GE(now_ns(), 18 * kTickNanos);
  EXPECT_LT(now_ns(), 19 * kTickNanos);
}

TEST_F(ClockReadsTest, AFewReadsAtOneMomentCostNothingThenEachReadIsAStep) {
  delay_ms(5);
  const Nanos at = 5 * kNanosPerMs;
  for (int i = 0; i < kFreeClockReads; ++i) ASSERT_EQ(now_ns(), at) << i;
  EXPECT_EQ(now_ns(), at + kBusyReadStepNs);
  EXPECT_EQ(now_ns(), at + 2 * kBusyReadStepNs);
  // Time that passes otherwise starts the count again.
  delay_ms(1);
  const Nanos later = at + 2 * kBusyReadStepNs + kNanosPerMs;
  for (int i = 0; i < kFreeClockReads; ++i) ASSERT_EQ(now_ns(), later) << i;
}

TEST_F(ClockReadsTest, TheSameSpinTakesTheSameReadsOnEveryRun) {
  auto spin = [] {
    uint64_t total = 0;
    for (int i = 0; i < 5; ++i) total += reads_until_change([] { return int64_t(bios_ticks()); });
    return total;
  };
  uint64_t first = spin();
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
  EXPECT_EQ(spin(), first);
}

TEST_F(ClockReadsTest, WaitingForTheVerticalRetraceEnds) {
  // The classic wait: out of any retrace in progress, then into the next one.
  for (int frame = 0; frame < 3; ++frame) {
    ASSERT_TRUE(spin_until([] { return !(inportb(kVgaStatusPort) & 8); }));
    ASSERT_TRUE(spin_until([] { return (inportb(kVgaStatusPort) & 8) != 0; }));
    Nanos t = now_ns();
    EXPECT_EQ(vga_status_at(t), 0x09) << "retrace, display disabled";
    EXPECT_EQ(t / kVgaFrameNs, frame) << "one retrace a frame";
  }
  // The display comes back: bit 0 clears too.
  ASSERT_TRUE(spin_until([] { return !(inportb(kVgaStatusPort) & 1); }));
  EXPECT_LT(now_ns() % kVgaFrameNs, kVgaFrameNs / 2) << "at the top of the next frame";
}

TEST(VgaStatus, BitsFollowTheLinesOfTheFrame) {
  const Nanos line = kVgaFrameNs / kVgaFrameLines;
  struct Case {
    Nanos t;
    uint8_t status;
  };
  const Case cases[] = {
      {0, 0x00},
      {399 * line + line / 2, 0x00},
      {400 * line + line / 2, 0x01},
      {412 * line + line / 2, 0x09},
      {413 * line + line / 2, 0x09},
      {414 * line + line / 2, 0x01},
      {kVgaFrameNs - 1, 0x01},
      {kVgaFrameNs, 0x00},
      {7 * kVgaFrameNs + 412 * line + line / 2, 0x09},
  };
  for (const Case& c : cases) EXPECT_EQ(vga_status_at(c.t), c.status) << c.t;
}

}  // namespace
}  // namespace pc
