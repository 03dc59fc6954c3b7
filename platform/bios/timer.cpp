// Timer tick device and the BIOS int 08h handler.
#include "platform/bios/timer_internal.h"

#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/pic.h"
#include "platform/ports_internal.h"

namespace pc {
namespace {

constexpr uint32_t kTicksPerDay = 0x1800B0;
// Behind by more than this in real time (a long computation), the timer drops
// the lost ticks instead of running a burst of handlers.
constexpr int64_t kMaxCatchUpTicks = 4;

class TickDevice final : public TimedDevice {
 public:
  Nanos next_event() const override { return next_; }
  void run_until(Nanos now) override {
    if (!clock_is_virtual() && now - next_ > kMaxCatchUpTicks * kTickNanos)
      next_ = now - (now - next_) % kTickNanos;
    raise_irq(0);
    next_ += kTickNanos;
  }
  Nanos next_ = kTickNanos;
};
TickDevice* g_tick = nullptr;

void bios_int08(Regs&) {
  uint32_t ticks = peek32(addr::kTickCount) + 1;
  if (ticks >= kTicksPerDay) {
    ticks = 0;
    poke8(addr::kMidnightFlag, 1);
  }
  poke32(addr::kTickCount, ticks);
  Regs r;
  int86(0x1C, r);
  outportb(0x20, 0x20);
}

}  // namespace

uint32_t bios_ticks() {
  clock_read_point();
  return peek32(addr::kTickCount);
}

void install_timer() {
  std::tm now = machine_wall_clock();
  uint32_t seconds = uint32_t(now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec);
  poke32(addr::kTickCount, uint32_t(uint64_t(seconds) * 1193182 / 65536));
  set_vector(0x08, bios_int08);
  g_tick = new TickDevice;
  g_tick->next_ = machine_ns() + kTickNanos;
  add_timed_device(g_tick);
}

void remove_timer() {
  if (!g_tick) return;
  remove_timed_device(g_tick);
  delete g_tick;
  g_tick = nullptr;
}

}  // namespace pc
