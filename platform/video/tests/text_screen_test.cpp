// Text cells after console writes, the BIOS cursor calls, the CRT-style calls
// and the monochrome adapter.
#include <cstring>
#include <string>

#include "platform/console.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"
#include "platform/video/tests/video_calls.h"
#include "platform/video/text_console.h"
#include "platform/video/vesa_window.h"

namespace pc {
namespace {

void say(const std::string& text) { console_write(text); }

// Each cell is 2 bytes, character then attribute, and each row is 160 bytes, counted from 1.
// Column 3, row 2 is base + 164.
const uint8_t* cell_at(uint32_t base, int column, int row) {
  return linear(base + uint32_t((row - 1) * 160 + (column - 1) * 2));
}
uint8_t ch(int column, int row) { return cell_at(addr::kColourText, column, row)[0]; }
uint8_t attr(int column, int row) { return cell_at(addr::kColourText, column, row)[1]; }

// Concatenates the character bytes of columns from..to of one row.
std::string row_text(int row, int from = 1, int to = 80) {
  std::string s;
  for (int c = from; c <= to; ++c) s += char(ch(c, row));
  return s;
}

// The cursor as a (column, row) pair, so it can be compared with make_pair.
std::pair<int, int> cursor() { return {text_cursor().column, text_cursor().row}; }

using TextScreenTest = testing::MachineTest;

TEST_F(TextScreenTest, ConsoleWritesLandInCellsInTheCurrentColours) {
  crt::gotoxy(5, 3);
  crt::textcolor(crt::kYellow);
  crt::textbackground(crt::kBlue);
  say("Hi");
  crt::textcolor(crt::kLightRed);
  crt::textbackground(crt::kWhite);
  say("!");
  EXPECT_EQ(ch(5, 3), 'H');
  // Blue background (1) in the high nibble and yellow (14) in the low nibble.
  EXPECT_EQ(attr(5, 3), 0x1E);
  EXPECT_EQ(ch(6, 3), 'i');
  EXPECT_EQ(attr(6, 3), 0x1E);
  EXPECT_EQ(ch(7, 3), '!');
  // White, 15, shifted to the high nibble is F0h, and light red, 12, is 0Ch, which gives FCh with
  // bit 7 set.
  EXPECT_EQ(attr(7, 3), 0xFC) << "a bright background is a colour, not blinking";
  EXPECT_EQ(ch(8, 3), ' ');
  // The cell after the text keeps the power-on attribute 07h.
  EXPECT_EQ(attr(8, 3), 0x07);
  EXPECT_EQ(cursor(), std::make_pair(8, 3));
  EXPECT_EQ(crt::screen_char(5, 3), 'H');
  EXPECT_EQ(crt::screen_attr(5, 3), 0x1E);
}

TEST_F(TextScreenTest, ControlCharactersMoveTheCursor) {
  crt::gotoxy(1, 2);
  // CR returns to column 1 of the same row, so X overwrites the a.
  say("abc\rX");
  EXPECT_EQ(row_text(2, 1, 3), "Xbc");
  say("\n");  // down a row, same column
  EXPECT_EQ(cursor(), std::make_pair(2, 3));
  // The first BS moves from column 2 to column 1. The second finds column 1 and does not move.
  say("\b\bY");  // never left of column 1
  EXPECT_EQ(ch(1, 3), 'Y');
  // BEL neither writes a cell nor moves the cursor.
  say("\a");
  EXPECT_EQ(cursor(), std::make_pair(2, 3));
  EXPECT_EQ(ch(2, 3), ' ');
  // From column 2 the tab reaches column 9, where Z is written.
  say("\tZ");  // tab stops every 8 columns
  EXPECT_EQ(ch(9, 3), 'Z');
}

TEST_F(TextScreenTest, WritingPastColumn80WrapsToTheNextRow) {
  // x lands in column 79 and y in column 80. The wrap then puts z at column 1 of row 2 and leaves
  // the cursor at column 2.
  crt::gotoxy(79, 1);
  say("xyz");
  EXPECT_EQ(row_text(1, 79, 80), "xy");
  EXPECT_EQ(ch(1, 2), 'z');
  EXPECT_EQ(cursor(), std::make_pair(2, 2));
}

TEST_F(TextScreenTest, LineFeedOnTheBottomRowScrolls) {
  crt::gotoxy(1, 1);
  say("top");
  crt::gotoxy(1, 2);
  say("second");
  crt::gotoxy(1, 25);
  say("bottom");
  // The background is changed just before the line feed, so the blank row it brings in is blue on
  // light gray, 17h.
  crt::textbackground(crt::kBlue);
  say("\r\n");
  EXPECT_EQ(row_text(1, 1, 6), "second");
  EXPECT_EQ(row_text(24, 1, 6), "bottom");
  EXPECT_EQ(row_text(25), std::string(80, ' '));
  EXPECT_EQ(attr(1, 25), 0x17) << "the new row is blank in the current colours";
  EXPECT_EQ(cursor(), std::make_pair(1, 25));
}

TEST_F(TextScreenTest, FillingTheWholeScreenNeverScrolls) {
  std::string screen;
  // 80 * 25 = 2000 characters fill every cell exactly once.
  for (int i = 0; i < 80 * 25; ++i) screen += char('A' + i % 26);
  say(screen);
  for (int i = 0; i < 80 * 25; ++i) ASSERT_EQ(ch(i % 80 + 1, i / 80 + 1), 'A' + i % 26) << i;
  // After the last cell the cursor stays at 80,25 instead of wrapping, which is why no scroll
  // happens.
  EXPECT_EQ(cursor(), std::make_pair(80, 25));
  // More output without a line feed stays in the last cell.
  say("#");
  EXPECT_EQ(ch(80, 25), '#');
  EXPECT_EQ(ch(1, 1), 'A');
}

TEST_F(TextScreenTest, BiosCursorCalls) {
  // DH holds the row and DL the column, both from 0, so 0A13h is column 20, row 11 counted from 1.
  testing::video_bios({.ax = 0x0200, .bx = 0, .dx = 0x0A13});  // row 10, column 19 from 0
  EXPECT_EQ(cursor(), std::make_pair(20, 11));
  auto got = testing::video_bios({.ax = 0x0300});
  EXPECT_EQ(uint16_t(got.edx), 0x0A13);
  EXPECT_TRUE(text_cursor().visible);

  testing::video_bios({.ax = 0x0100, .cx = 0x5001});  // start line 50h: hidden
  EXPECT_FALSE(text_cursor().visible);
  // 0607h is the same shape that cursor_on sets.
  testing::video_bios({.ax = 0x0100, .cx = 0x0607});
  EXPECT_TRUE(text_cursor().visible);
  testing::video_bios({.ax = 0x0100, .cx = 0x2607});  // bit 5: hidden
  EXPECT_FALSE(text_cursor().visible);
  crt::cursor_on();
  EXPECT_TRUE(text_cursor().visible);
  crt::cursor_off();
  EXPECT_FALSE(text_cursor().visible);
}

TEST_F(TextScreenTest, BiosCharacterCallsWriteAndReadCells) {
  crt::gotoxy(78, 4);
  // AL is the character DBh, BL the attribute 4Eh, and CX the count. From column 78 the five cells
  // are columns 78, 79 and 80 of row 4 and columns 1 and 2 of row 5.
  testing::video_bios({.ax = 0x09DB, .bx = 0x004E, .cx = 5});  // 5 blocks, yellow on red
  EXPECT_EQ(cursor(), std::make_pair(78, 4)) << "AH=09h leaves the cursor";
  EXPECT_EQ(ch(80, 4), 0xDB);
  EXPECT_EQ(ch(2, 5), 0xDB);
  EXPECT_EQ(attr(2, 5), 0x4E);
  EXPECT_EQ(ch(3, 5), ' ');
  auto read = testing::video_bios({.ax = 0x0800});
  // AH=08h returns the attribute in AH and the character in AL for the cell under the cursor,
  // 78,4.
  EXPECT_EQ(uint16_t(read.eax), 0x4EDB);
  // Teletype keeps the cell's colours.
  testing::video_bios({.ax = 0x0E41});
  EXPECT_EQ(ch(78, 4), 'A');
  EXPECT_EQ(attr(78, 4), 0x4E);
  EXPECT_EQ(cursor(), std::make_pair(79, 4));
}

TEST_F(TextScreenTest, CrtClearsUseTheCurrentColours) {
  say("some text");
  crt::textbackground(crt::kGreen);
  crt::clrscr();
  EXPECT_EQ(cursor(), std::make_pair(1, 1));
  EXPECT_EQ(ch(1, 1), ' ');
  // The clear used the green background (2) with light gray (7).
  EXPECT_EQ(attr(80, 25), 0x27);
  crt::textbackground(crt::kBlack);
  crt::gotoxy(1, 5);
  // At column 10 the cursor sits on the |, so clreol blanks from there to column 80.
  say("keep this|drop this");
  crt::gotoxy(10, 5);
  crt::textbackground(crt::kCyan);
  crt::clreol();
  EXPECT_EQ(row_text(5, 1, 10), "keep this ");
  EXPECT_EQ(row_text(5, 11), std::string(70, ' '));
  // Column 9 keeps the black background it was written with, and from column 10 on the cells take
  // cyan, 37h.
  EXPECT_EQ(attr(9, 5), 0x07);
  EXPECT_EQ(attr(10, 5), 0x37);
  EXPECT_EQ(attr(80, 5), 0x37);
  // Row 6 still shows the 27h left by the earlier clrscr.
  EXPECT_EQ(attr(1, 6), 0x27) << "the next row is not touched";
  EXPECT_EQ(cursor(), std::make_pair(10, 5));
  // Column 0 and column 81 both fail the on-screen check, so neither call moves the cursor.
  crt::gotoxy(0, 5);   // off the screen: ignored
  crt::gotoxy(81, 5);
  EXPECT_EQ(cursor(), std::make_pair(10, 5));
}

TEST_F(TextScreenTest, ConsoleInGraphicsModeDrawsIntoTheFrame) {
  ASSERT_EQ(testing::set_vesa_mode_103(), 0x004F);
  uint8_t before = ch(1, 1);
  say("\xDB");  // a full block
  EXPECT_EQ(ch(1, 1), before) << "text memory is not the screen now";
  const uint8_t* vram = vesa_vram();
  int lit = 0;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 8; ++x) lit += vram[y * 800 + x] == 0x07;
  EXPECT_GT(lit, 0);
  // Pixel x = 8 on the top line is the first pixel of the second cell.
  EXPECT_EQ(vram[8], 0) << "the next cell is untouched";
}

class MonoTextTest : public testing::MachineTest {
 protected:
  void Configure(Config& c) override { c.mono = true; }
};

TEST_F(MonoTextTest, MonochromeAdapterUsesB000) {
  Regs r;
  int86(0x11, r);
  // Bits 4 and 5 of the int 11h equipment word both set mean an 80-column monochrome display.
  ASSERT_EQ(r.ax & 0x30, 0x30);
  // Colour text memory is zeroed, so any write that lands there shows up in the final loop.
  std::memset(linear(addr::kColourText), 0, 4000);
  crt::gotoxy(3, 2);
  crt::textcolor(crt::kWhite);
  say("mono");
  const uint8_t* cell = cell_at(addr::kMonoText, 3, 2);
  EXPECT_EQ(cell[0], 'm');
  // White foreground over the default black background.
  EXPECT_EQ(cell[1], 0x0F);
  EXPECT_EQ(text_cells(), linear(addr::kMonoText));
  for (int i = 0; i < 4000; ++i) ASSERT_EQ(peek8(addr::kColourText + uint32_t(i)), 0) << i;
}

}  // namespace
}  // namespace pc
