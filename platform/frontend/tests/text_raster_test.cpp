// Text cells into pixels: glyph placement in the 8x14 cell, the joining
// characters' padding, and the cursor.
#include <gtest/gtest.h>

#include <vector>

#include "platform/frontend/text_raster.h"
#include "platform/screen_font.h"

namespace pc {
namespace {

// Each test draws into a picture filled with a value whose low byte matches no palette index, so a
// pixel the raster never writes fails the colour checks.
class TextRaster : public ::testing::Test {
 protected:
  void SetUp() override {
    // Palette entry i has low byte i, so colour() gets the index back by masking 0xFF.
    for (int i = 0; i < 16; ++i) palette_[i] = 0xFF000000u | uint32_t(i);
    cells_.assign(size_t(kTextColumns) * kTextRows * 2, 0);
    input_.cells = cells_.data();
    input_.palette = palette_;
    pixels_.assign(size_t(kTextPixelWidth) * kTextPixelHeight, 0xDEADBEEF);
  }
  void put(int column, int row, uint8_t ch, uint8_t attribute) {
    // Columns and rows count from 1, two bytes per cell (character, attribute): cell (80, 25)
    // starts at byte (24*80 + 79)*2 = 3998.
    size_t i = size_t((row - 1) * kTextColumns + column - 1) * 2;
    cells_[i] = ch;
    cells_[i + 1] = attribute;
  }
  // The colour index drawn at pixel (x, y) of cell (column, row).
  int colour(int column, int row, int x, int y) const {
    // Cell (column, row) starts at pixel ((column-1)*8, (row-1)*14), then offset by (x, y) inside
    // the cell.
    return int(pixels_[size_t((row - 1) * kCellHeight + y) * kTextPixelWidth + size_t((column - 1) * kCellWidth + x)] &
               0xFF);
  }
  // The glyph row expected on cell row y, as a byte of pixels (bit 7 left).
  uint8_t drawn_row(int column, int row, int y, int foreground) const {
    uint8_t bits = 0;
    for (int x = 0; x < kCellWidth; ++x)
      if (colour(column, row, x, y) == foreground) bits |= uint8_t(0x80 >> x);
    return bits;
  }

  uint32_t palette_[16];
  std::vector<uint8_t> cells_;
  std::vector<uint32_t> pixels_;
  TextRasterInput input_;
};

TEST_F(TextRaster, GlyphsSitBetweenBlankPaddingAndJoiningCharactersCarryTheirEdgesOn) {
  struct Case {
    uint8_t ch;
    bool joins;
  } cases[] = {{'A', false}, {175, false}, {176, true}, {196, true}, {219, true}, {223, true}, {224, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.ch));
    EXPECT_EQ(joins_neighbours(c.ch), c.joins);
    // Attribute 0x1E is background index 1 and foreground 14, so each pixel must be one of those
    // two.
    put(40, 13, c.ch, 0x1E);
    raster_text_screen(input_, pixels_.data(), kTextPixelWidth);
    const uint8_t* glyph = screen_font_glyph(c.ch);
    for (int y = 0; y < kCellHeight; ++y) {
      uint8_t expected = 0;
      if (y >= kGlyphTop && y < kGlyphTop + kGlyphHeight) expected = glyph[y - kGlyphTop];
      else if (c.joins) expected = y < kGlyphTop ? glyph[0] : glyph[kGlyphHeight - 1];
      EXPECT_EQ(drawn_row(40, 13, y, 14), expected) << "row " << y;
      for (int x = 0; x < kCellWidth; ++x) {
        int drawn = colour(40, 13, x, y);
        EXPECT_TRUE(drawn == 14 || drawn == 1) << x << "," << y;
      }
    }
  }
}

TEST_F(TextRaster, TheCursorUnderlinesItsCellOnlyWhileLit) {
  // Attribute 0x4F puts foreground 15 on background 4; the blank space leaves only the cursor
  // drawn in colour 15.
  put(80, 25, ' ', 0x4F);
  input_.cursor = TextCursor{80, 25, true};
  input_.cursor_lit = true;
  raster_text_screen(input_, pixels_.data(), kTextPixelWidth);
  EXPECT_EQ(drawn_row(80, 25, 11, 15), 0x00);
  EXPECT_EQ(drawn_row(80, 25, 12, 15), 0xFF);
  EXPECT_EQ(drawn_row(80, 25, 13, 15), 0xFF);
  input_.cursor_lit = false;
  // Redrawing only the cell is enough, since the cursor only changes its own cell.
  raster_text_cell(input_, 80, 25, pixels_.data(), kTextPixelWidth);
  EXPECT_EQ(drawn_row(80, 25, 13, 15), 0x00);
  input_.cursor_lit = true;
  input_.cursor.visible = false;
  raster_text_cell(input_, 80, 25, pixels_.data(), kTextPixelWidth);
  EXPECT_EQ(drawn_row(80, 25, 13, 15), 0x00);
}

}  // namespace
}  // namespace pc
