// Text on the line grid: snapping, the cursor, colours and outlines, lines,
// and the one-line editor.
#include "ndv/interface/font_text.h"

#include <gtest/gtest.h>

#include "ndv/interface/palette.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/tests/graphics_fixture.h"

namespace ndv::testing {
namespace {

TEST(SnapToLine, RowsOfElevenAndThreeQuarters) {
  struct Case {
    int y, row;
  } cases[] = {{0, 0},   {1, 12},  {11, 12},  {12, 24},  {23, 24},  {24, 36},  {35, 36},
               {36, 47}, {47, 47}, {48, 59},  {58, 59},  {59, 71},  {70, 71},  {94, 94},
               {95, 106}, {141, 141}, {575, 576}, {576, 588}, {588, 600}};
  for (const Case& c : cases) EXPECT_EQ(snap_to_line(c.y), c.row) << "y " << c.y;
}

// Settling on the grid keeps a row where it is, so settling twice moves nothing.
TEST(SettleOnLine, ARowStaysAndOtherRowsGoToTheNextRow) {
  struct Case {
    int y, row;
  } cases[] = {{0, 0},   {1, 12},  {12, 12},  {13, 24},  {24, 24},  {36, 36},  {47, 47}, {48, 59},
               {50, 59}, {59, 59}, {60, 71},  {71, 71},  {200, 200}, {400, 400}, {588, 588}, {600, 600}};
  for (const Case& c : cases) {
    EXPECT_EQ(settle_on_line(c.y), c.row) << "y " << c.y;
    EXPECT_EQ(settle_on_line(settle_on_line(c.y)), settle_on_line(c.y)) << "y " << c.y;
  }
  for (int y = 0; y <= 600; ++y) EXPECT_EQ(settle_on_line(snap_to_line(y)), snap_to_line(y)) << "y " << y;
}

// Text placed at next_text_line(y) stands on the row after the one text
// placed at y stands on: a column of lines skips no row, whatever y it starts
// from.
TEST(NextTextLine, TheRowBelowWithNoRowSkipped) {
  struct Case {
    int y, next_row;
  } cases[] = {{0, 12}, {1, 24}, {12, 36}, {25, 47}, {36, 59}, {47, 59}, {59, 83}, {71, 94}, {94, 106}};
  for (const Case& c : cases) EXPECT_EQ(snap_to_line(next_text_line(c.y)), c.next_row) << "y " << c.y;
  for (int start = 0; start < 48; ++start) {
    int y = start;
    int row = 4 * snap_to_line(y) / 47;  // the row text placed at y stands on
    for (int line = 0; line < 45; ++line) {
      y = next_text_line(y);
      ++row;
      ASSERT_EQ(snap_to_line(y), (47 * row + 3) / 4) << "from " << start << ", line " << line;
    }
  }
}

using FontTextTest = GraphicsTest;

// The ink of a glyph drawn at (x, y) in `colour`, and nothing of that colour
// elsewhere in the 10 x 8 cell.
void expect_glyph_at(int x, int y, uint8_t ch, uint8_t colour) {
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 8; ++col) {
      bool ink = sprite_store.font[size_t(ch) * 80 + size_t(row * 8 + col)] == 1;
      ASSERT_EQ(pc::vesa_vram()[size_t(y + row) * 800 + size_t(x + col)] == colour, ink)
          << "glyph " << int(ch) << " row " << row << " col " << col;
    }
}

TEST_F(FontTextTest, OutTextSnapsToTheGridAndLeavesTheCursorAfterTheText) {
  EXPECT_EQ(out_text(100, 20, "Hello", 0), 40);
  EXPECT_EQ(cursor_x(), 140);
  EXPECT_EQ(cursor_y(), 24);
  EXPECT_EQ(out_text(-1, -1, "abc", 0), 24);
  EXPECT_EQ(cursor_x(), 164);
  EXPECT_EQ(cursor_y(), 24);
  clear_screen();
  out_text(-1, -1, "", 0);
  for (auto [y, row] : {std::pair{12, 24}, {11, 12}, {47, 47}}) {
    clear_screen();
    out_text(10, y, "A", 14);
    ASSERT_NO_FATAL_FAILURE(expect_glyph_at(10, row, 'A', 14));
  }
}

TEST_F(FontTextTest, ColourCodesAndTheOutline) {
  struct Case {
    int code, colour;
  } cases[] = {{0, ui.black},
               {255, ui.text},
               {256, ui.panel},
               {257, nearest_colour({10, 10, 60})},
               {258, nearest_colour({10, 40, 10})},
               {260, nearest_colour({60, 10, 10})},
               {270, nearest_colour({62, 62, 62})},
               {271, nearest_colour({42, 43, 44})},
               {14, 14},
               {300, 44}};
  for (const Case& c : cases) EXPECT_EQ(text_colour(c.code), c.colour) << c.code;
  EXPECT_EQ(palette_state.ui_palette[size_t(text_colour(257)) * 3 + 2], 60) << "the palette holds the text colours exactly";

  // Outlined: black all round the ink, the ink itself in the UI text colour.
  fill_rect(0, 0, 100, 100, 5);
  out_text(20, 30, "I", 1255);
  int y = snap_to_line(30);
  ASSERT_NO_FATAL_FAILURE(expect_glyph_at(20, y, 'I', ui.text));
  for (int row = 0; row < 10; ++row)
    for (int col = 0; col < 8; ++col) {
      if (sprite_store.font[size_t('I') * 80 + size_t(row * 8 + col)] != 1) continue;
      for (auto [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
        uint8_t around = vram(20 + col + dx, y + row + dy);
        EXPECT_TRUE(around == ui.black || around == ui.text);
      }
    }
}

TEST_F(FontTextTest, LatinUmlautsAreDrawnWithTheFontsOwnLetters) {
  out_text(10, 100, "\xC4\xE4\xF6", 15);
  int y = snap_to_line(100);
  ASSERT_NO_FATAL_FAILURE(expect_glyph_at(10, y, 142, 15));
  ASSERT_NO_FATAL_FAILURE(expect_glyph_at(18, y, 132, 15));
  ASSERT_NO_FATAL_FAILURE(expect_glyph_at(26, y, 148, 15));
}

TEST_F(FontTextTest, TheBackgroundAndTheOneShotFillGoBehindTheText) {
  text_state.one_shot_fill = 9;
  out_text(100, 200, "ab", 15);
  int y = snap_to_line(200);
  EXPECT_EQ(vram(98, y - 2), 9);
  EXPECT_EQ(vram(116, y + 10), 9);
  EXPECT_EQ(vram(117, y + 10), 0);
  EXPECT_EQ(text_state.one_shot_fill, 0);
  out_text(100, 300, "ab", 15);
  EXPECT_EQ(vram(98, snap_to_line(300) - 2), 0);
}

TEST_F(FontTextTest, LongTextIsCutAtNinetyNineCharacters) {
  std::string long_text(150, 'x');
  EXPECT_EQ(out_text(0, 100, long_text.c_str(), 15), 99 * 8);
}

TEST_F(FontTextTest, LinesFillHorizontallyDrawDownwardsAndSkipDiagonals) {
  std::vector<uint8_t> before = frame();
  set_colour(7);
  draw_line(10, 10, 50, 60);   // diagonal: nothing
  draw_line(30, 90, 30, 80);   // upwards: nothing
  EXPECT_EQ(frame(), before);
  draw_line(10, 10, 20, 10);
  draw_line(30, 80, 30, 90);
  for (int x = 10; x <= 20; ++x) EXPECT_EQ(vram(x, 10), 7);
  for (int y = 80; y <= 90; ++y) EXPECT_EQ(vram(30, y), 7);
  set_colour(8);
  draw_rect(100, 100, 110, 120);
  EXPECT_EQ(vram(100, 100), 8);
  EXPECT_EQ(vram(110, 120), 8);
  EXPECT_EQ(vram(105, 110), 0);
}

TEST_F(FontTextTest, InputLineTakesUpToTheMaximumAndEditsWithBackspace) {
  move_to(20, 30);
  ASSERT_NO_FATAL_FAILURE(type_text("abcdefghij"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  EXPECT_EQ(input_line(0, 8), "abcdefgh");

  move_to(20, 60);
  ASSERT_NO_FATAL_FAILURE(type_keys({backspace()}));
  ASSERT_NO_FATAL_FAILURE(type_text("xy"));
  ASSERT_NO_FATAL_FAILURE(type_keys({backspace(), extended(59), extended(60), extended(72)}));
  ASSERT_NO_FATAL_FAILURE(type_text("z"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  EXPECT_EQ(input_line(0, 8), "x\x8E\x99z");

  move_to(20, 90);
  ASSERT_NO_FATAL_FAILURE(type_text("abc"));
  ASSERT_NO_FATAL_FAILURE(type_keys({escape()}));
  EXPECT_EQ(input_line(0, 8), "\x1B");
}

// A prompt written before the field leaves the cursor on its row: the typed
// text goes on that row, not the next one down.
TEST_F(FontTextTest, TheTypedTextSitsOnThePromptsRow) {
  out_text(20, 50, "> ", 15);
  const int row = cursor_y();
  ASSERT_EQ(row, 59);
  ASSERT_NO_FATAL_FAILURE(type_text("Olavi"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  EXPECT_EQ(input_line(15, 12), "Olavi");
  std::vector<uint8_t> drawn = frame();
  ASSERT_NO_FATAL_FAILURE(expect_glyph_at(36, row, 'O', 15));
  int ink_below = 0;
  for (int y = row + 11; y < row + 24; ++y)
    for (int x = 36; x < 80; ++x) ink_below += drawn[size_t(y) * 800 + size_t(x)] == 15;
  EXPECT_EQ(ink_below, 0);
}

TEST_F(FontTextTest, InputLineEraseLeavesTheFieldBackground) {
  fill_rect(0, 0, 300, 100, 6);
  move_to(20, 30);
  ASSERT_NO_FATAL_FAILURE(type_text("ab"));
  ASSERT_NO_FATAL_FAILURE(type_keys({backspace(), backspace(), enter()}));
  EXPECT_EQ(input_line(15, 8), "");
  int y = snap_to_line(30);
  // Nothing of the typed letters or the caret is left in the field.
  for (int row = y; row < y + 10; ++row)
    for (int x = 20; x < 44; ++x) EXPECT_NE(vram(x, row), 15) << x << "," << row;
}

}  // namespace
}  // namespace ndv::testing
