// Video BIOS calls the way the game makes them: through DPMI 0300h with a
// real-mode register structure, buffers in conventional memory.
#pragma once
#include <cstdint>

#include "platform/pc.h"

namespace pc::testing {

// Returns the real-mode registers after int 10h; a buffer's segment in es is
// given in ds as well, as the game passes it.
inline RealModeCall video_bios(RealModeRegs in) {
  if (!in.ds) in.ds = in.es;
  return real_mode_interrupt(0x10, in).value_or(RealModeCall{});
}

inline uint16_t set_window(int window, uint16_t position) {
  return uint16_t(video_bios({.ax = 0x4F05, .bx = uint16_t(window), .dx = position}).eax);
}

inline uint16_t set_vesa_mode_103() { return uint16_t(video_bios({.ax = 0x4F02, .bx = 0x103}).eax); }

}  // namespace pc::testing
