// The video card as a whole: which mode it shows and the mode switches that
// int 10h makes. install_video() (devices.h) builds its parts: the DAC, the
// VESA memory and window, the text screen and the int 10h service.
#pragma once
#include <cstdint>

namespace pc {

constexpr uint16_t kVesaMode800x600 = 0x103;

// BIOS text mode 3 (or 2, 7): text memory blanked in light grey on black
// unless `keep_memory`, cursor at the top left and shown, the power-on palette.
void set_text_mode(uint8_t bios_mode, bool keep_memory);
// VESA mode 103h: video memory cleared unless `keep_memory`, both windows at
// 0, the power-on palette.
void set_vesa_mode(bool keep_memory);
// The VBE number of the mode shown (103h, or the BIOS text mode number).
uint16_t current_mode_number();

}  // namespace pc
