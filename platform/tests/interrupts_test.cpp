// Vector table, software interrupts, the 8259 pair, the timer tick and DPMI;
// the boot, and the host memory a booted program frees.
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "platform/bios/dpmi.h"
#include "platform/bios/timer_internal.h"
#include "platform/clock_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/pic.h"
#include "platform/ports_internal.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using InterruptsTest = testing::MachineTest;

int g_calls = 0;
void count_call() { ++g_calls; }
void count_call_regs(Regs&) { ++g_calls; }

TEST_F(InterruptsTest, VectorsAreFarPointersInTheTableAndCanBeChained) {
  g_calls = 0;
  FarPtr old_tick = get_vector(0x1C);
  set_vector(0x64, old_tick);
  set_vector(0x1C, count_call);
  FarPtr mine = get_vector(0x1C);
  EXPECT_EQ(peek16(0x1C * 4), mine.offset);
  EXPECT_EQ(peek16(0x1C * 4 + 2), mine.segment);
  // Installing the same function again gives the same address.
  set_vector(0x1C, count_call);
  EXPECT_EQ(get_vector(0x1C), mine);
  Regs r;
  int86(0x1C, r);
  EXPECT_EQ(g_calls, 1);
  int86(0x64, r);  // the old handler: a plain return
  EXPECT_EQ(g_calls, 1);
  // A vector a program scribbled into points at nothing and just returns.
  poke8(0x65 * 4, 1);
  poke8(0x65 * 4 + 2, 1);
  int86(0x65, r);
  set_vector(0x1C, old_tick);
}

TEST_F(InterruptsTest, TimerTicksReachTheUserHookEighteenTimesASecond) {
  g_calls = 0;
  set_vector(0x1C, count_call);
  uint32_t start = bios_ticks();
  delay_ms(1000);
  EXPECT_EQ(g_calls, 18);
  EXPECT_EQ(bios_ticks() - start, 18u);
  // Masking IRQ 0 stops the ticks; unmasking lets the one latched request through.
  outportb(0x21, inportb(0x21) | 1);
  delay_ms(1000);
  EXPECT_EQ(g_calls, 18);
  outportb(0x21, inportb(0x21) & ~1);
  poll();
  EXPECT_EQ(g_calls, 19);
}

struct Irq5 {
  static inline std::vector<int> order;
  static void handler() {
    order.push_back(5);
    outportb(0x20, 0x20);
  }
};

TEST_F(InterruptsTest, HardwareInterruptsWaitWhileMaskedOrDisabled) {
  Irq5::order.clear();
  set_vector(5 + 8, Irq5::handler);
  raise_irq(5);
  poll();
  EXPECT_TRUE(Irq5::order.empty()) << "IRQ 5 is masked at boot";
  outportb(0x21, inportb(0x21) & ~(1 << 5));
  disable();
  poll();
  EXPECT_TRUE(Irq5::order.empty()) << "interrupts are off";
  enable();
  EXPECT_EQ(Irq5::order.size(), 1u);
}

TEST_F(InterruptsTest, WithoutEndOfInterruptTheLineStaysBlocked) {
  int calls = 0;
  set_vector(0x72, register_handler([&](Regs&) { ++calls; }));  // IRQ 10, no EOI
  outportb(0xA1, inportb(0xA1) & ~(1 << 2));
  EXPECT_EQ(inportb(0x21) & 4, 0) << "the cascade line is open";
  raise_irq(10);
  poll();
  EXPECT_EQ(calls, 1);
  raise_irq(10);
  poll();
  EXPECT_EQ(calls, 1);
  outportb(0xA0, 0x20);
  outportb(0x20, 0x20);
  poll();
  EXPECT_EQ(calls, 2);
}

TEST_F(InterruptsTest, AHandlerHookedAgainKeepsItsAddress) {
  struct Driver {
    int calls = 0;
    FarPtr hook() {
      return register_handler([this](Regs&) { ++calls; });
    }
  } driver, other;
  // Far more hooks than there are addresses: each hook of the same handler
  // must reuse its address, and every one must reach the handler.
  for (size_t i = 0; i < kMaxHandlerStubs + 100; ++i) {
    set_vector(0x63, driver.hook());
    Regs r;
    int86(0x63, r);
  }
  EXPECT_EQ(driver.calls, int(kMaxHandlerStubs + 100));
  EXPECT_EQ(driver.hook(), driver.hook());
  EXPECT_NE(other.hook(), driver.hook()) << "another object, another handler";
  // A plain function keeps its address however it is handed over.
  EXPECT_EQ(register_handler(InterruptHandler(count_call_regs)), register_handler(count_call_regs));
}

TEST_F(InterruptsTest, RunningOutOfHandlerAddressesIsAFatalErrorWithTheCount) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        // The child is a run of the test program of its own, with a drive of
        // its own that no TearDown removes: it goes before the child dies.
        std::filesystem::remove_all(drive());
        // A capture that is not a plain value: a new address every time.
        std::string name = "handler";
        for (size_t i = 0; i <= kMaxHandlerStubs; ++i)
          register_handler([name](Regs& r) { r.cx = uint16_t(name.size()); });
      },
      "out of interrupt handler addresses: all 12288 are taken");
}

TEST_F(InterruptsTest, UnclaimedPortsReadFF) {
  EXPECT_EQ(inportb(0x2F8), 0xFF);
  {
    PortClaim claim = claim_ports(0x2F8, 0x2FF, [](uint16_t p) { return uint8_t(p); }, nullptr);
    EXPECT_EQ(inportb(0x2FA), 0xFA);
    {
      // A newer claim answers for its ports until it is released.
      PortClaim inner = claim_ports(0x2FA, 0x2FA, [](uint16_t) { return uint8_t(0x5A); }, nullptr);
      EXPECT_EQ(inportb(0x2FA), 0x5A);
      EXPECT_EQ(inportb(0x2FB), 0xFB);
    }
    EXPECT_EQ(inportb(0x2FA), 0xFA);
  }
  EXPECT_EQ(inportb(0x2FA), 0xFF);
}

TEST_F(InterruptsTest, DpmiAllocatesConventionalMemoryAndCanFail) {
  Regs r;
  r.ax = 0x0100;
  r.bx = 0x40;  // 1 KiB
  int86(0x31, r);
  ASSERT_FALSE(r.carry());
  uint16_t segment = r.ax, selector = r.dx;
  EXPECT_GE(segment * 16u, uint32_t(addr::kFirstFree));
  EXPECT_LT(segment * 16u + 0x400, uint32_t(addr::kConventionalEnd));

  r = Regs();
  r.ax = 0x0100;
  r.bx = 0xFFFF;  // more than there is
  int86(0x31, r);
  EXPECT_TRUE(r.carry());

  dos_set_limit(0);
  r = Regs();
  r.ax = 0x0100;
  r.bx = 1;
  int86(0x31, r);
  EXPECT_TRUE(r.carry());

  r = Regs();
  r.ax = 0x0101;
  r.dx = selector;
  int86(0x31, r);
  EXPECT_FALSE(r.carry());
  r.ax = 0x0101;
  int86(0x31, r);
  EXPECT_TRUE(r.carry()) << "freeing twice";
}

// Thousands of blocks: a segment or selector in use is never handed out again,
// so no later allocation lands on (and zeroes) a live block.
TEST_F(InterruptsTest, DpmiNeverHandsOutALiveBlockTwice) {
  auto alloc = [](uint16_t paragraphs, uint16_t* segment, uint16_t* selector) {
    Regs r;
    r.ax = 0x0100;
    r.bx = paragraphs;
    int86(0x31, r);
    *segment = r.ax;
    *selector = r.dx;
    return !r.carry();
  };
  auto release = [](uint16_t selector) {
    Regs r;
    r.ax = 0x0101;
    r.dx = selector;
    int86(0x31, r);
    return !r.carry();
  };
  uint16_t kept_segment, kept_selector;
  ASSERT_TRUE(alloc(4, &kept_segment, &kept_selector));
  poke8(kept_segment * 16u, 0xA5);
  for (int i = 0; i < 20000; ++i) {
    uint16_t segment, selector;
    ASSERT_TRUE(alloc(1, &segment, &selector)) << i;
    ASSERT_NE(selector, kept_selector) << i;
    ASSERT_NE(segment, kept_segment) << i;
    ASSERT_TRUE(release(selector));
  }
  EXPECT_EQ(peek8(kept_segment * 16u), 0xA5) << "the live block was not touched";

  // Every selector in use at once: each block has its own, and then the
  // allocation fails (descriptor unavailable) until one is freed.
  std::set<uint16_t> segments{kept_segment}, selectors{kept_selector};
  std::vector<uint16_t> held;
  uint16_t segment, selector;
  while (alloc(1, &segment, &selector)) {
    ASSERT_TRUE(segments.insert(segment).second) << segment;
    ASSERT_TRUE(selectors.insert(selector).second) << selector;
    poke8(segment * 16u, uint8_t(held.size()));
    held.push_back(segment);
  }
  Regs r;
  r.ax = 0x0100;
  r.bx = 1;
  int86(0x31, r);
  EXPECT_EQ(r.ax, 0x8011);
  EXPECT_EQ(selectors.size(), 8160u);
  for (size_t i = 0; i < held.size(); ++i) ASSERT_EQ(peek8(held[i] * 16u), uint8_t(i)) << i;
  EXPECT_EQ(peek8(kept_segment * 16u), 0xA5);

  // Freed blocks merge again: after freeing all, the whole arena is one run.
  uint32_t whole = (addr::kConventionalEnd - addr::kFirstFree) / 16;
  ASSERT_TRUE(release(kept_selector));
  for (uint16_t s : selectors) {
    if (s == kept_selector) continue;
    ASSERT_TRUE(release(s));
  }
  EXPECT_EQ(dos_largest_free(), whole);
  ASSERT_TRUE(alloc(uint16_t(std::min<uint32_t>(whole, 0xFFFF)), &segment, &selector));
  EXPECT_EQ(segment * 16u, uint32_t(addr::kFirstFree));
}

TEST_F(InterruptsTest, DpmiSimulatesRealModeInterrupts) {
  RealModeCall call{};
  call.eax = 0;
  Regs r;
  r.ax = 0x0300;
  r.bl = 0x11;  // equipment list
  r.ptr = &call;
  int86(0x31, r);
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(call.eax & 0x30, 0x20u) << "80x25 colour";
}

TEST_F(InterruptsTest, WallClockStartsAtTheConfiguredMomentAndMovesWithDelays) {
  std::tm t = wall_clock();
  EXPECT_EQ(t.tm_year, 100);
  EXPECT_EQ(t.tm_hour, 8);
  delay_ms(61'000);
  t = wall_clock();
  EXPECT_EQ(t.tm_min, 1);
  EXPECT_EQ(t.tm_sec, 1);
  EXPECT_EQ(centiseconds(), 6100u);
}

}  // namespace
}  // namespace pc

namespace pc {
namespace {

TEST(MachineBoot, ADriveFolderThatDoesNotExistStopsTheBoot) {
  Config c;
  c.frontend = FrontendKind::kHeadless;
  c.drive_c = "/nonexistent/ndv-drive";
  c.program_name = "test";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(boot(c));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("NDV_DRIVE_C=/nonexistent/ndv-drive is not a folder"),
            std::string::npos);
}

using MachineMemoryTest = testing::MachineTest;

// A buffer of megabytes made and dropped again and again, as a save does at
// every zoom, reuses the pages of the last one: none comes fresh from the host.
TEST_F(MachineMemoryTest, ABigBufferFreedIsKeptForTheNextOne) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitizer's allocator keeps its own rules";
#endif
  constexpr size_t kBytes = 24 << 20, kPage = 4096;
  auto fill_one = [] {
    auto* bytes = static_cast<volatile uint8_t*>(std::malloc(kBytes));
    ASSERT_NE(bytes, nullptr);
    for (size_t at = 0; at < kBytes; at += kPage) bytes[at] = 1;
    std::free(const_cast<uint8_t*>(bytes));
  };
  auto page_faults = [] {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  };
  fill_one();
  const long before = page_faults();
  fill_one();
  fill_one();
  EXPECT_LT(page_faults() - before, long(kBytes / kPage / 8));
}

}  // namespace
}  // namespace pc
