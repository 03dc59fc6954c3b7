// Checks of the font the build made from data/font/cp437.txt: NDV.FNT and the
// platform's built-in table carry the same glyphs, and the drawing keeps the
// promises other code relies on (box lines join, blocks fill their halves,
// text lines and letters never touch).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "platform/screen_font.h"

namespace {

constexpr size_t kFontFileBytes = 20480;
constexpr int kWidth = pc::kGlyphWidth;
constexpr int kHeight = pc::kGlyphHeight;

class BuiltFont : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::ifstream in(NDV_FONT_FILE, std::ios::binary);
    bytes_ = std::string(std::istreambuf_iterator<char>(in), {});
  }
  static bool ink(int code, int row, int col) { return bytes_.at(code * 80 + row * 8 + col) == 1; }
  // The ink columns of one row as a mask, bit 7 the leftmost, as the table holds them.
  static uint8_t row_bits(int code, int row) {
    uint8_t bits = 0;
    for (int col = 0; col < kWidth; ++col)
      if (ink(code, row, col)) bits |= 0x80 >> col;
    return bits;
  }
  static std::set<int> ink_columns(int code, int row) {
    std::set<int> cols;
    for (int col = 0; col < kWidth; ++col)
      if (ink(code, row, col)) cols.insert(col);
    return cols;
  }
  static std::set<int> ink_rows(int code, int col) {
    std::set<int> rows;
    for (int row = 0; row < kHeight; ++row)
      if (ink(code, row, col)) rows.insert(row);
    return rows;
  }
  static std::string bytes_;
};
std::string BuiltFont::bytes_;

TEST_F(BuiltFont, FontFileHasEveryGlyphAsZeroOrOneBytes) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  for (size_t i = 0; i < bytes_.size(); ++i)
    ASSERT_TRUE(bytes_[i] == 0 || bytes_[i] == 1) << "byte " << i << " is " << int(bytes_[i]);
}

TEST_F(BuiltFont, PlatformTableMatchesFontFile) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  for (int code = 0; code < 256; ++code) {
    const uint8_t* rows = pc::screen_font_glyph(static_cast<uint8_t>(code));
    for (int row = 0; row < kHeight; ++row)
      ASSERT_EQ(rows[row], row_bits(code, row)) << "glyph " << code << " row " << row;
  }
}

// Arms of a box-drawing glyph: 0 none, 1 single, 2 double.
struct Box {
  int code, up, down, left, right;
};
constexpr Box kBoxes[] = {
    {0xb3, 1, 1, 0, 0}, {0xb4, 1, 1, 1, 0}, {0xb5, 1, 1, 2, 0}, {0xb6, 2, 2, 1, 0}, {0xb7, 0, 2, 1, 0},
    {0xb8, 0, 1, 2, 0}, {0xb9, 2, 2, 2, 0}, {0xba, 2, 2, 0, 0}, {0xbb, 0, 2, 2, 0}, {0xbc, 2, 0, 2, 0},
    {0xbd, 2, 0, 1, 0}, {0xbe, 1, 0, 2, 0}, {0xbf, 0, 1, 1, 0}, {0xc0, 1, 0, 0, 1}, {0xc1, 1, 0, 1, 1},
    {0xc2, 0, 1, 1, 1}, {0xc3, 1, 1, 0, 1}, {0xc4, 0, 0, 1, 1}, {0xc5, 1, 1, 1, 1}, {0xc6, 1, 1, 0, 2},
    {0xc7, 2, 2, 0, 1}, {0xc8, 2, 0, 0, 2}, {0xc9, 0, 2, 0, 2}, {0xca, 2, 0, 2, 2}, {0xcb, 0, 2, 2, 2},
    {0xcc, 2, 2, 0, 2}, {0xcd, 0, 0, 2, 2}, {0xce, 2, 2, 2, 2}, {0xcf, 1, 0, 2, 2}, {0xd0, 2, 0, 1, 1},
    {0xd1, 0, 1, 2, 2}, {0xd2, 0, 2, 1, 1}, {0xd3, 2, 0, 0, 1}, {0xd4, 1, 0, 0, 2}, {0xd5, 0, 1, 0, 2},
    {0xd6, 0, 2, 0, 1}, {0xd7, 2, 2, 1, 1}, {0xd8, 1, 1, 2, 2}, {0xd9, 1, 0, 1, 0}, {0xda, 0, 1, 0, 1},
};
static_assert(std::size(kBoxes) == 0xda - 0xb3 + 1);

// Where an arm crosses the cell edge: a single line on column 3 / row 4, a double
// line on columns 2 and 4 / rows 3 and 5, nothing where no line continues.
std::set<int> crossing(int arm, int single_at, int double_a, int double_b) {
  if (arm == 0) return {};
  if (arm == 1) return {single_at};
  return {double_a, double_b};
}

TEST_F(BuiltFont, BoxLinesMeetTheCellEdgesWhereTheyContinue) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  for (const Box& b : kBoxes) {
    SCOPED_TRACE(::testing::Message() << "glyph 0x" << std::hex << b.code);
    EXPECT_EQ(ink_columns(b.code, 0), crossing(b.up, 3, 2, 4));
    EXPECT_EQ(ink_columns(b.code, kHeight - 1), crossing(b.down, 3, 2, 4));
    EXPECT_EQ(ink_rows(b.code, 0), crossing(b.left, 4, 3, 5));
    EXPECT_EQ(ink_rows(b.code, kWidth - 1), crossing(b.right, 4, 3, 5));
  }
}

TEST_F(BuiltFont, BlocksFillTheirPartOfTheCell) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  struct Block {
    int code;
    int first_row, last_row, first_col, last_col;
  };
  const Block blocks[] = {
      {0xdb, 0, 9, 0, 7}, {0xdc, 5, 9, 0, 7}, {0xdd, 0, 9, 0, 3}, {0xde, 0, 9, 4, 7}, {0xdf, 0, 4, 0, 7},
  };
  for (const Block& b : blocks)
    for (int row = 0; row < kHeight; ++row)
      for (int col = 0; col < kWidth; ++col) {
        bool inside = row >= b.first_row && row <= b.last_row && col >= b.first_col && col <= b.last_col;
        ASSERT_EQ(ink(b.code, row, col), inside) << "glyph " << b.code << " row " << row << " col " << col;
      }
  for (int blank : {0x00, 0x20, 0xff})
    for (int row = 0; row < kHeight; ++row) EXPECT_EQ(row_bits(blank, row), 0) << "glyph " << blank;
}

TEST_F(BuiltFont, ShadesTileWithoutSeams) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  int previous_ink = 0;
  for (int code : {0xb0, 0xb1, 0xb2}) {
    int ink_count = 0;
    for (int row = 0; row < kHeight; ++row) {
      // A two-row pattern repeats down the cell and into the next one below
      // (the height is even), and repeats every four columns across.
      EXPECT_EQ(row_bits(code, row), row_bits(code, row % 2)) << "glyph " << code << " row " << row;
      uint8_t bits = row_bits(code, row);
      EXPECT_EQ(bits >> 4, bits & 0x0f) << "glyph " << code << " row " << row;
      for (int col = 0; col < kWidth; ++col) ink_count += ink(code, row, col);
    }
    EXPECT_GT(ink_count, previous_ink) << "glyph " << code << " is not darker than the one before";
    previous_ink = ink_count;
  }
}

TEST_F(BuiltFont, TextLinesAndLettersKeepApart) {
  ASSERT_EQ(bytes_.size(), kFontFileBytes);
  for (int code = 0x20; code < 0x7f; ++code) {
    // Lines of text stand 10 rows apart: the top row stays empty so a descender
    // never touches the line below.
    EXPECT_EQ(row_bits(code, 0), 0) << "glyph '" << char(code) << "'";
    if (std::isalnum(code)) {
      for (int row = 0; row < kHeight; ++row)
        EXPECT_FALSE(ink(code, row, 0) || ink(code, row, 7)) << "glyph '" << char(code) << "' row " << row;
    }
  }
}

}  // namespace
