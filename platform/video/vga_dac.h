// The VGA palette (DAC): 256 colours of three 6-bit components, programmed
// through ports 3C7h-3C9h and read by the int 10h palette functions and the
// frame renderer.
#pragma once
#include <cstdint>

namespace pc {

struct DacColour {
  uint8_t r = 0, g = 0, b = 0;  // 0..63 each
};

// Claims ports 3C6h-3C9h and loads the power-on palette.
void install_vga_dac();
void remove_vga_dac();

DacColour dac_colour(uint8_t index);
void dac_set_colour(uint8_t index, DacColour colour);
// `count` entries from `first` as R, G, B bytes; the index wraps past 255 as
// the hardware's does.
void dac_read_block(int first, int count, uint8_t* rgb);
void dac_write_block(int first, int count, const uint8_t* rgb);

// The palette a mode set loads: the 16 text colours, then a grey ramp, the
// rest black.
void dac_load_default();

// The 256 colours as 0xFFRRGGBB through the pixel mask (port 3C6h), each
// component shown as v * 255 / 63. A renderer looks pixels up in this table.
void dac_argb_table(uint32_t table[256]);

// A 6-bit DAC component as an 8-bit display level.
constexpr uint8_t dac_to_8bit(uint8_t v) { return uint8_t((v & 0x3F) * 255 / 63); }

}  // namespace pc
