// Video BIOS calls the way the game makes them: through DPMI 0300h with a
// real-mode register structure, buffers in conventional memory.
#pragma once
#include <cstdint>

#include "platform/bios/dpmi.h"
#include "platform/interrupts.h"
#include "platform/memory.h"

namespace pc::testing {

struct VideoCall {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0, di = 0, es = 0;
};

// Returns the real-mode registers after int 10h.
inline RealModeCall video_bios(const VideoCall& in) {
  RealModeCall call{};
  call.eax = in.ax;
  call.ebx = in.bx;
  call.ecx = in.cx;
  call.edx = in.dx;
  call.edi = in.di;
  call.es = in.es;
  call.ds = in.es;
  Regs r;
  r.ax = 0x0300;
  r.bl = 0x10;
  r.ptr = &call;
  int86(0x31, r);
  return call;
}

// A conventional-memory block of `bytes`, as the game allocates for VBE calls.
inline uint16_t dos_segment(uint32_t bytes) {
  Regs r;
  r.ax = 0x0100;
  r.bx = uint16_t((bytes + 15) / 16);
  int86(0x31, r);
  return r.carry() ? 0 : r.ax;
}

inline uint16_t set_window(int window, uint16_t position) {
  return uint16_t(video_bios({.ax = 0x4F05, .bx = uint16_t(window), .dx = position}).eax);
}

inline uint16_t set_vesa_mode_103() { return uint16_t(video_bios({.ax = 0x4F02, .bx = 0x103}).eax); }

}  // namespace pc::testing
