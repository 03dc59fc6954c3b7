// The 80x25 text screen as pixels for the window: 8x14 cells holding the 8x10
// glyphs of the screen font with two rows of padding above and below.
#pragma once
#include <cstdint>

#include "platform/video.h"

namespace pc {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 14;
constexpr int kGlyphTop = 2;  // padding rows above the glyph
constexpr int kTextPixelWidth = kTextColumns * kCellWidth;   // 640
constexpr int kTextPixelHeight = kTextRows * kCellHeight;    // 350

// Block and box-drawing characters: their edge rows carry on into the padding
// so that lines and shades join from cell to cell.
constexpr bool joins_neighbours(uint8_t ch) { return ch >= 176 && ch <= 223; }

struct TextRasterInput {
  const uint8_t* cells = nullptr;  // 80 x 25 character/attribute pairs
  const uint32_t* palette = nullptr;  // 16 colours, 0xFFRRGGBB
  TextCursor cursor;
  bool cursor_lit = false;  // the blinking cursor's phase
};

// Draws every cell into `argb` (640 x 350, row by row, `pitch_pixels` apart).
void raster_text_screen(const TextRasterInput& input, uint32_t* argb, int pitch_pixels);

// Draws one cell (column and row from 1); the rest of the picture is untouched.
void raster_text_cell(const TextRasterInput& input, int column, int row, uint32_t* argb,
                      int pitch_pixels);

}  // namespace pc
