// The machine's base BIOS: every vector starts at a do-nothing handler; the
// equipment word and int 11h; the timer; the extender's DPMI services.
#include "platform/bios/dpmi.h"
#include "platform/bios/timer_internal.h"
#include "platform/devices.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

constexpr uint16_t kEquipmentColour = 0x0021;  // bit 0 drives present, bits 4-5 = 10b: 80x25 colour
constexpr uint16_t kEquipmentMono = 0x0031;    // bits 4-5 = 11b: 80x25 monochrome

void iret(Regs&) {}
void bios_int11(Regs& r) { r.ax = peek16(addr::kEquipmentWord); }

}  // namespace

void install_bios_core(const Config& config) {
  FarPtr stub = register_handler(iret);
  for (int v = 0; v < 256; ++v) set_vector(uint8_t(v), stub);
  // Vectors 60h-67h are the user slots: plain zero entries, as DOS leaves them.
  for (int v = 0x60; v <= 0x67; ++v) set_vector(uint8_t(v), FarPtr{});
  poke16(addr::kEquipmentWord, config.mono ? kEquipmentMono : kEquipmentColour);
  set_vector(0x11, bios_int11);
  install_timer();
  install_dpmi();
}

void remove_bios_core() { remove_timer(); }

}  // namespace pc
