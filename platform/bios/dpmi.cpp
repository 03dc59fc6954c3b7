// int 31h. Only the functions the games use; others return carry set, AX=8001h
// (unsupported function).
#include "platform/bios/dpmi.h"

#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

void bios_int31(Regs& r) {
  switch (r.ax) {
    case 0x0100: {  // allocate DOS memory block: BX paragraphs -> AX segment, DX selector
      DosBlock b = dos_alloc(r.bx);
      if (!b.selector) {
        r.ax = dos_selectors_left() ? 0x0008 : 0x8011;  // insufficient memory / descriptor unavailable
        r.bx = uint16_t(dos_largest_free());
        r.set_carry(true);
        return;
      }
      r.ax = b.segment;
      r.dx = b.selector;
      r.set_carry(false);
      return;
    }
    case 0x0101:  // free DOS memory block: DX selector
      if (!dos_free(r.dx)) {
        r.ax = 0x8022;  // invalid selector
        r.set_carry(true);
        return;
      }
      r.set_carry(false);
      return;
    case 0x0300: {  // simulate real-mode interrupt BL with the structure at ptr
      auto* call = static_cast<RealModeCall*>(r.ptr);
      if (!call) {
        r.ax = 0x8021;
        r.set_carry(true);
        return;
      }
      Regs rm;
      rm.eax = call->eax;
      rm.ebx = call->ebx;
      rm.ecx = call->ecx;
      rm.edx = call->edx;
      rm.esi = call->esi;
      rm.edi = call->edi;
      rm.ebp = call->ebp;
      rm.ds = call->ds;
      rm.es = call->es;
      rm.flags = call->flags;
      int86(r.bl, rm);
      call->eax = rm.eax;
      call->ebx = rm.ebx;
      call->ecx = rm.ecx;
      call->edx = rm.edx;
      call->esi = rm.esi;
      call->edi = rm.edi;
      call->ebp = rm.ebp;
      call->ds = rm.ds;
      call->es = rm.es;
      call->flags = rm.flags;
      r.set_carry(false);
      return;
    }
    default:
      r.ax = 0x8001;
      r.set_carry(true);
  }
}

}  // namespace

std::optional<RealModeCall> real_mode_interrupt(uint8_t number, const RealModeRegs& in) {
  RealModeCall call{};
  call.eax = in.ax;
  call.ebx = in.bx;
  call.ecx = in.cx;
  call.edx = in.dx;
  call.esi = in.si;
  call.edi = in.di;
  call.ebp = in.bp;
  call.es = in.es;
  call.ds = in.ds;
  Regs r;
  r.ax = 0x0300;
  r.bl = number;
  r.ptr = &call;
  r.set_carry(true);  // stays set when no DPMI host answers
  int86(0x31, r);
  if (r.carry()) return std::nullopt;
  return call;
}

void install_dpmi() { set_vector(0x31, bios_int31); }

}  // namespace pc
