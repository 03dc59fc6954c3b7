// DPMI services of the DOS extender (int 31h): 0100h allocate DOS memory,
// 0101h free it, 0300h simulate a real-mode interrupt with the standard 50-byte
// register structure (passed in Regs::ptr).
#pragma once
#include <cstdint>

namespace pc {

#pragma pack(push, 1)
struct RealModeCall {
  uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
  uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
};
#pragma pack(pop)
static_assert(sizeof(RealModeCall) == 50);

void install_dpmi();

}  // namespace pc
