// The video BIOS, int 10h: mode sets, the text cursor, character output, the
// palette block functions and the VESA BIOS Extensions (AH=4Fh).
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/interrupts_internal.h"

namespace pc {

// Hooks int 10h and writes the video BIOS ROM data (VESA OEM string and mode
// list at C000h).
void install_video_bios();

// The VESA functions (AX=4F00h..4F05h); AH=4Fh of int 10h lands here.
void vbe_call(Regs& r);
// Writes the video ROM data that the VESA information block points at.
void vbe_install_rom();

// Where a BIOS function that fills or reads a caller's buffer finds it: the
// flat pointer a protected-mode caller passes, or real-mode segment:offset.
// Bytes are copied one by one, the offset wrapping inside its segment as in
// real mode, so no caller's block can reach past the megabyte.
void copy_to_caller(const Regs& r, uint16_t segment, uint16_t offset, const uint8_t* bytes, size_t count);
void copy_from_caller(const Regs& r, uint16_t segment, uint16_t offset, uint8_t* bytes, size_t count);

}  // namespace pc
