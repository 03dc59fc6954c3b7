// The 80x25 text screen: its cells in text memory (B800h on a colour adapter,
// B000h on a monochrome one), the BIOS cursor and its shape, the current text
// colours, and the teletype that console output and int 10h share.
//
// A cell is two bytes at (row - 1) * 160 + (column - 1) * 2: the character,
// then the attribute (low nibble foreground, high nibble background, 16 each).
// Columns and rows count from 1. The cursor and its shape live in the BIOS
// data area (0040:0050 and 0040:0060) as on a real PC.
#pragma once
#include <cstdint>

namespace pc {

constexpr uint8_t kDefaultAttribute = 0x07;  // light grey on black

// The control characters the teletypes act on, and their tab stops.
constexpr uint8_t kBel = 0x07, kBs = 0x08, kTab = 0x09, kLf = 0x0A, kCr = 0x0D;
constexpr int kTabStop = 8;

// Boot: picks the adapter, writes the BIOS video fields, cursor at 1,1 and
// shown, text colours light grey on black. Leaves text memory alone.
void text_screen_reset(bool mono);
uint32_t text_base();
// The two bytes of a cell; the caller keeps column and row on the screen.
uint8_t* text_cell(int column, int row);

int text_cursor_column();
int text_cursor_row();
// Clamped to the screen.
void text_set_cursor(int column, int row);
// Start and end scan lines as int 10h AH=01h takes them (CH, CL). Start line
// bit 5 set, or a start past the 16-line cell (as 50h), hides the cursor.
void text_set_cursor_shape(uint8_t start_line, uint8_t end_line);
uint16_t text_cursor_shape();  // start << 8 | end
bool text_cursor_visible();

// The colours console output writes with.
uint8_t text_attribute();
void text_set_attribute(uint8_t attribute);

// Rectangles are inclusive and clipped to the screen.
void text_fill(int left, int top, int right, int bottom, uint8_t ch, uint8_t attribute);
// Moves the rectangle's rows up (lines > 0) or down (lines < 0), blanking the
// rows that come free in `attribute`; 0 or a count past its height blanks it.
void text_scroll(int left, int top, int right, int bottom, int lines, uint8_t attribute);
void text_clear(uint8_t attribute);

// One character of teletype output at the cursor. CR goes to column 1, LF one
// row down (scrolling the screen only when it is on row 25), BS one column
// left, BEL shows nothing. Any other byte is shown and the cursor moves on,
// wrapping to the next row; after the last cell of row 25 it stays there, so
// that filling the bottom-right corner never scrolls. `attribute` -1 keeps the
// cell's colours, as the BIOS teletype does.
void text_teletype(uint8_t ch, int attribute);

}  // namespace pc
