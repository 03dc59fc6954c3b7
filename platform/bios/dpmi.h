// DPMI services of the DOS extender (int 31h): 0100h allocate DOS memory,
// 0101h free it, 0300h simulate a real-mode interrupt with the standard 50-byte
// register structure (passed in Regs::ptr).
//
// Game code reaches them through two calls: real_mode_interrupt() for a BIOS
// service that takes real-mode registers or a buffer in conventional memory
// (the VESA calls of int 10h), and DosMemory (dos_memory.h) for the buffers.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {

#pragma pack(push, 1)
struct RealModeCall {
  uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
  uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
#pragma pack(pop)
static_assert(sizeof(RealModeCall) == 50);

// The real-mode registers a call starts with; the rest of the structure is 0.
// A buffer is passed as a segment (DosMemory::segment()) in es (and ds) with
// its offset in di.
struct RealModeRegs {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0;
  uint16_t es = 0, ds = 0;
};

// Runs real-mode interrupt `number` through DPMI 0300h (no stack words copied):
// fills the 50-byte structure from `regs` and hands back the real-mode
// registers after the call, or nothing when the DPMI call itself fails.
//   auto r = pc::real_mode_interrupt(0x10, {.ax = 0x4F02, .bx = 0x103});
//   bool ok = r && uint16_t(r->eax) == 0x004F;
std::optional<RealModeCall> real_mode_interrupt(uint8_t number, const RealModeRegs& regs);

}  // namespace pc
