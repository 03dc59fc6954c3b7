// Vector table, handler stubs, cli/sti and the hardware interrupt delivery loop.
#include "platform/interrupts_internal.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <typeindex>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/pic.h"

namespace pc {
namespace {

// Stubs start at F000:1000, 4 bytes apart.
constexpr uint16_t kStubSegment = 0xF000;
constexpr uint16_t kFirstStub = 0x1000;
static_assert(kFirstStub + 4 * (kMaxHandlerStubs - 1) <= 0xFFFF);

// A slot is written once, before the count that publishes it, and never moves
// or changes again, so a caller on another thread reads it without a lock.
struct Stubs {
  std::array<InterruptHandler, kMaxHandlerStubs> handlers;
  std::atomic<size_t> count{0};
  std::mutex mutex;  // registrations, and the map of who has which slot
  std::map<std::pair<std::type_index, std::string>, size_t> by_identity;
};
// Never destroyed: a handler may still be called while other globals go away.
Stubs& stubs() {
  static auto* s = new Stubs;
  return *s;
}

// The interrupt flag belongs to the main program; the irq mutex is held while it
// is off and while any handler runs, so a handler never overlaps the main
// program's cli..sti sections, whichever thread runs it.
std::atomic<bool> g_interrupts_on{true};
thread_local bool t_in_interrupt = false;
thread_local bool t_holds_cli = false;  // this thread turned interrupts off

const InterruptHandler* lookup(FarPtr target) {
  if (target.segment != kStubSegment || target.offset < kFirstStub) return nullptr;
  size_t offset = target.offset - kFirstStub;
  if (offset % 4 || offset / 4 >= stubs().count.load(std::memory_order_acquire)) return nullptr;
  return &stubs().handlers[offset / 4];
}

FarPtr stub_address(size_t index) { return FarPtr{uint16_t(kFirstStub + 4 * index), kStubSegment}; }

}  // namespace

FarPtr detail::register_handler(InterruptHandler handler, const HandlerIdentity* identity) {
  Stubs& s = stubs();
  std::lock_guard lock(s.mutex);
  std::pair<std::type_index, std::string> key{typeid(void), std::string()};
  if (identity) {
    key = {std::type_index(*identity->type),
           std::string(reinterpret_cast<const char*>(identity->bytes), identity->size)};
    if (auto it = s.by_identity.find(key); it != s.by_identity.end()) return stub_address(it->second);
  }
  size_t index = s.count.load(std::memory_order_relaxed);
  if (index == kMaxHandlerStubs) {
    std::fprintf(stderr,
                 "%s: out of interrupt handler addresses: all %zu are taken. A handler that "
                 "captures more than plain values gets a new one each time it is hooked; hook it once.\n",
                 config().program_name.empty() ? "pc" : config().program_name.c_str(), kMaxHandlerStubs);
    std::abort();
  }
  s.handlers[index] = std::move(handler);
  s.count.store(index + 1, std::memory_order_release);
  if (identity) s.by_identity.emplace(std::move(key), index);
  return stub_address(index);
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
  set_vector(number, register_handler([handler](Regs&) { handler(); }));
}

void set_vector(uint8_t number, void (*handler)(Regs&)) {
  set_vector(number, register_handler(handler));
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
  if (t_in_interrupt || t_holds_cli || !pic_ready()) return;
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
