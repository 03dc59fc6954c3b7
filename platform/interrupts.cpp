// Vector table, handler stubs, cli/sti and the hardware interrupt delivery loop.
#include "platform/interrupts.h"

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

#include "platform/machine.h"
#include "platform/memory.h"
#include "platform/pic.h"

namespace pc {
namespace {

// Stubs start at F000:1000, 4 bytes apart.
constexpr uint16_t kStubSegment = 0xF000;
constexpr uint16_t kFirstStub = 0x1000;
constexpr size_t kMaxStubs = 0x3000;

struct Stubs {
  std::vector<InterruptHandler> handlers;
  std::map<const void*, FarPtr> by_key;
};
Stubs& stubs() {
  static Stubs s;
  return s;
}
std::mutex g_stub_mutex;  // handlers can be looked up from the audio thread

// The interrupt flag belongs to the main program; the irq mutex is held while it
// is off and while any handler runs, so a handler never overlaps the main
// program's cli..sti sections, whichever thread runs it.
std::atomic<bool> g_interrupts_on{true};
thread_local bool t_in_interrupt = false;
thread_local bool t_holds_cli = false;  // this thread turned interrupts off

const InterruptHandler* lookup(FarPtr target) {
  if (target.segment != kStubSegment || target.offset < kFirstStub) return nullptr;
  size_t index = (target.offset - kFirstStub) / 4;
  std::lock_guard lock(g_stub_mutex);
  if ((target.offset - kFirstStub) % 4 || index >= stubs().handlers.size()) return nullptr;
  return &stubs().handlers[index];
}

}  // namespace

FarPtr register_handler(InterruptHandler handler, const void* key) {
  std::lock_guard lock(g_stub_mutex);
  Stubs& s = stubs();
  if (key) {
    auto it = s.by_key.find(key);
    if (it != s.by_key.end()) return it->second;
  }
  if (s.handlers.size() >= kMaxStubs) return FarPtr{};
  FarPtr p{uint16_t(kFirstStub + 4 * s.handlers.size()), kStubSegment};
  s.handlers.push_back(std::move(handler));
  if (key) s.by_key[key] = p;
  return p;
}

FarPtr get_vector(uint8_t number) {
  uint32_t slot = addr::kVectorTable + 4u * number;
  return FarPtr{peek16(slot), peek16(slot + 2)};
}

void set_vector(uint8_t number, FarPtr target) {
  uint32_t slot = addr::kVectorTable + 4u * number;
  poke16(slot, target.offset);
  poke16(slot + 2, target.segment);
}

void set_vector(uint8_t number, void (*handler)()) {
  set_vector(number, register_handler([handler](Regs&) { handler(); },
                                      reinterpret_cast<const void*>(handler)));
}

void set_vector(uint8_t number, void (*handler)(Regs&)) {
  set_vector(number, register_handler(handler, reinterpret_cast<const void*>(handler)));
}

void call_far(FarPtr target, Regs& regs) {
  const InterruptHandler* h = lookup(target);
  if (h && *h) (*h)(regs);
}

void int86(uint8_t number, Regs& regs) { call_far(get_vector(number), regs); }

void disable() {
  if (t_in_interrupt || t_holds_cli) return;
  irq_mutex().lock();
  t_holds_cli = true;
  g_interrupts_on = false;
}

void enable() {
  if (t_in_interrupt || !t_holds_cli) return;
  g_interrupts_on = true;
  t_holds_cli = false;
  irq_mutex().unlock();
  deliver_interrupts();
}

bool interrupts_enabled() { return g_interrupts_on && !t_in_interrupt; }
bool in_interrupt() { return t_in_interrupt; }

void deliver_interrupts() {
  if (t_in_interrupt || t_holds_cli) return;
  for (;;) {
    std::unique_lock lock(irq_mutex(), std::try_to_lock);
    // Held by the main program (interrupts off) or by a handler on another
    // thread: the request waits in the controller for the next chance.
    if (!lock.owns_lock()) return;
    int irq = pic_take_irq();
    if (irq < 0) return;
    t_in_interrupt = true;
    Regs regs;
    int86(pic_vector(irq), regs);
    t_in_interrupt = false;
  }
}

void interrupts_reset() {
  if (t_holds_cli) {
    t_holds_cli = false;
    g_interrupts_on = true;
    irq_mutex().unlock();
  }
}

}  // namespace pc
