// 8259 pair. Ports: 20h command (20h = non-specific EOI), 21h mask; A0h, A1h the
// same for the second controller, which cascades on line 2 of the first.
#include "platform/pic.h"


#include "platform/machine_internal.h"
#include "platform/ports_internal.h"
#include <atomic>

namespace pc {
namespace {

struct Controller {
  uint8_t mask = 0xFF;
  uint8_t requested = 0;
  uint8_t in_service = 0;
};
Controller g_pic[2];
PortClaim g_claim_master, g_claim_slave;

constexpr uint8_t kEoi = 0x20;

// False only when the controllers have nothing to deliver: set by every change
// and cleared when a look finds nothing, both under the bus lock, so the poll
// point can skip the delivery loop with one load.
std::atomic<bool> g_maybe_ready{false};
void note_change() { g_maybe_ready.store(true, std::memory_order_release); }

void end_of_interrupt(Controller& c) {
  for (int bit = 0; bit < 8; ++bit) {
    if (c.in_service & (1 << bit)) {
      c.in_service = uint8_t(c.in_service & ~(1 << bit));
      return;
    }
  }
}

uint8_t read_pic(uint16_t port) {
  Controller& c = g_pic[port >= 0xA0];
  return (port & 1) ? c.mask : c.requested;
}

void write_pic(uint16_t port, uint8_t value) {
  Controller& c = g_pic[port >= 0xA0];
  if (port & 1) {
    c.mask = value;
  } else if (value == kEoi) {
    end_of_interrupt(c);
  }
  note_change();
}

// Lowest-numbered requested, unmasked line that no line of equal or higher
// priority in service blocks; -1 when none.
int ready_line(const Controller& c) {
  for (int bit = 0; bit < 8; ++bit) {
    if (c.in_service & (1 << bit)) return -1;
    if ((c.requested & (1 << bit)) && !(c.mask & (1 << bit))) return bit;
  }
  return -1;
}

// The IRQ that is deliverable now, marked in service; -1 when none.
int take_next_irq() {
  Controller& m = g_pic[0];
  Controller& s = g_pic[1];
  for (int bit = 0; bit < 8; ++bit) {
    if (m.in_service & (1 << bit)) return -1;
    if (m.mask & (1 << bit)) continue;
    if (bit == 2) {
      int line = ready_line(s);
      if (line < 0) continue;
      s.requested = uint8_t(s.requested & ~(1 << line));
      s.in_service = uint8_t(s.in_service | 1 << line);
      m.in_service = uint8_t(m.in_service | 1 << 2);
      return 8 + line;
    }
    if (m.requested & (1 << bit)) {
      m.requested = uint8_t(m.requested & ~(1 << bit));
      m.in_service = uint8_t(m.in_service | 1 << bit);
      return bit;
    }
  }
  return -1;
}

}  // namespace

void raise_irq(int irq) {
  std::lock_guard lock(bus_mutex());
  if (irq < 0 || irq > 15) return;
  g_pic[irq >= 8].requested = uint8_t(g_pic[irq >= 8].requested | 1 << (irq & 7));
  note_change();
}

int pic_take_irq() {
  std::lock_guard lock(bus_mutex());
  int irq = take_next_irq();
  if (irq < 0) g_maybe_ready.store(false, std::memory_order_relaxed);
  return irq;
}

bool pic_ready() { return g_maybe_ready.load(std::memory_order_acquire); }

uint8_t pic_vector(int irq) { return uint8_t(irq < 8 ? irq + 8 : irq + 0x68); }

void pic_unmask(int irq) {
  if (irq < 0 || irq > 15) return;
  uint16_t port = irq < 8 ? 0x21 : 0xA1;
  outportb(port, uint8_t(inportb(port) & ~(1 << (irq & 7))));
  if (irq >= 8) outportb(0x21, uint8_t(inportb(0x21) & ~(1 << 2)));
}

void pic_mask(int irq) {
  if (irq < 0 || irq > 15) return;
  uint16_t port = irq < 8 ? 0x21 : 0xA1;
  outportb(port, uint8_t(inportb(port) | 1 << (irq & 7)));
}

void pic_end_of_interrupt(int irq) {
  if (irq >= 8) outportb(0xA0, kEoi);
  outportb(0x20, kEoi);
}

void pic_reset() {
  g_pic[0] = Controller{0xF8, 0, 0};
  g_pic[1] = Controller{0xFF, 0, 0};
  note_change();
  g_claim_master = claim_ports(0x20, 0x21, read_pic, write_pic);
  g_claim_slave = claim_ports(0xA0, 0xA1, read_pic, write_pic);
}

}  // namespace pc
