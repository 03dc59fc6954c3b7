// Text cells to pixels through the screen font.
#include "platform/frontend/text_raster.h"

#include "platform/screen_font.h"

namespace pc {
namespace {

static_assert(kGlyphHeight + 2 * kGlyphTop == kCellHeight, "the glyph sits in the middle of its cell");
static_assert(kGlyphWidth == kCellWidth);

constexpr int kCursorTop = 12;  // an underline below the glyph, as the BIOS sets it

// For each pattern of eight pixels, an all-ones word where a pixel is lit:
// a row then draws as bg ^ ((fg ^ bg) & mask) with no branch per pixel.
struct RowMasks {
  uint32_t lit[256][kCellWidth];
  constexpr RowMasks() : lit() {
    for (int bits = 0; bits < 256; ++bits)
      for (int x = 0; x < kCellWidth; ++x) lit[bits][x] = (bits & (0x80 >> x)) ? 0xFFFFFFFFu : 0u;
  }
};
constexpr RowMasks kRowMasks;

// The glyph row shown on cell row `y`: padding is blank, or for the joining
// characters the nearest edge row of the glyph.
int glyph_row(int y, bool joins) {
  int row = y - kGlyphTop;
  if (row >= 0 && row < kGlyphHeight) return row;
  if (!joins) return -1;
  return row < 0 ? 0 : kGlyphHeight - 1;
}

}  // namespace

void raster_text_cell(const TextRasterInput& input, int column, int row, uint32_t* argb,
                      int pitch_pixels) {
  size_t cell = size_t((row - 1) * kTextColumns + (column - 1)) * 2;
  uint8_t ch = input.cells[cell];
  uint8_t attribute = input.cells[cell + 1];
  uint32_t background = input.palette[attribute >> 4];
  uint32_t difference = input.palette[attribute & 0x0F] ^ background;
  const uint8_t* glyph = screen_font_glyph(ch);
  bool joins = joins_neighbours(ch);
  bool cursor_here = input.cursor_lit && input.cursor.visible && input.cursor.column == column &&
                     input.cursor.row == row;
  uint32_t* out = argb + size_t((row - 1) * kCellHeight) * size_t(pitch_pixels) + (column - 1) * kCellWidth;
  for (int y = 0; y < kCellHeight; ++y, out += pitch_pixels) {
    int source = glyph_row(y, joins);
    uint8_t bits = source < 0 ? 0 : glyph[source];
    if (cursor_here && y >= kCursorTop) bits = 0xFF;
    const uint32_t* mask = kRowMasks.lit[bits];
    for (int x = 0; x < kCellWidth; ++x) out[x] = background ^ (difference & mask[x]);
  }
}

void raster_text_screen(const TextRasterInput& input, uint32_t* argb, int pitch_pixels) {
  for (int row = 1; row <= kTextRows; ++row)
    for (int column = 1; column <= kTextColumns; ++column)
      raster_text_cell(input, column, row, argb, pitch_pixels);
}

}  // namespace pc
