// Two threads at the machine, as in the window where the sound card's handler
// runs on the host's audio thread: handlers hooked on one thread while another
// calls them, and 16-bit port accesses that another thread must not split.
// tools/tsan-check.sh runs these under ThreadSanitizer.
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/interrupts_internal.h"
#include "platform/ports_internal.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using ThreadsTest = testing::MachineTest;

TEST_F(ThreadsTest, HandlersHookedOnOneThreadWhileAnotherCallsThem) {
  constexpr int kHandlers = 3000;
  std::atomic<int> sum{0};
  std::atomic<uint32_t> newest{0};  // far pointer of the newest handler, 0 = none yet
  std::atomic<bool> done{false};
  FarPtr first = register_handler([&sum](Regs&) { sum.fetch_add(1, std::memory_order_relaxed); });
  set_vector(0x62, first);

  std::thread caller([&] {
    Regs r;
    while (!done.load()) {
      int86(0x62, r);
      if (uint32_t p = newest.load()) call_far(FarPtr{uint16_t(p), uint16_t(p >> 16)}, r);
    }
  });
  while (sum.load() == 0) std::this_thread::yield();  // the caller is at work
  std::vector<FarPtr> hooked;
  for (int i = 1; i <= kHandlers; ++i) {
    // Each captures a different value, so each gets a stub of its own.
    FarPtr p = register_handler([i](Regs& r) { r.ebx = uint32_t(i); });
    hooked.push_back(p);
    newest.store(uint32_t(p.segment) << 16 | p.offset);
  }
  done = true;
  caller.join();

  for (int i = 1; i <= kHandlers; ++i) {
    Regs r;
    call_far(hooked[size_t(i - 1)], r);
    ASSERT_EQ(r.ebx, uint32_t(i));
  }
}

TEST_F(ThreadsTest, SixteenBitPortAccessesAreNeverSplitByAnotherThread) {
  uint8_t latch[2] = {0, 0};  // the device's state, under the bus lock like any device's
  PortClaim claim = claim_ports(
      0x300, 0x301, [&latch](uint16_t port) { return latch[port & 1]; },
      [&latch](uint16_t port, uint8_t value) { latch[port & 1] = value; });
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; !done.load(); ++i) outportw(0x300, i % 2 ? 0xFFFF : 0x0000);
  });
  int torn = 0;
  for (int i = 0; i < 200'000; ++i) {
    uint16_t v = inportw(0x300);
    if (v != 0x0000 && v != 0xFFFF) ++torn;
  }
  done = true;
  writer.join();
  EXPECT_EQ(torn, 0);
}

}  // namespace
}  // namespace pc
