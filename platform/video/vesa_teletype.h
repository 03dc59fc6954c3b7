// Teletype output in the 800x600 graphics mode: characters drawn into video
// memory with the machine's 8x10 screen font on a grid of 100 x 60 cells, the
// way a VESA BIOS writes console text over a graphics screen.
#pragma once
#include <cstddef>
#include <cstdint>

namespace pc {

constexpr int kGraphicsTextColumns = 100;
constexpr int kGraphicsTextRows = 60;

// A mode set puts the graphics cursor back at the top left.
void vesa_teletype_reset();
// CR, LF (scrolling the picture at the bottom), BS and BEL as on the text
// screen, TAB to the next multiple of 8 columns; other bytes drawn in palette colour `colour` on `background`.
void vesa_teletype_write(const uint8_t* bytes, size_t count, uint8_t colour, uint8_t background);

}  // namespace pc
