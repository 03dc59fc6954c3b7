// The text screen's cells, cursor and teletype.
//
// BIOS data area fields kept here:
//   0449h mode   044Ah columns (word)   044Ch page size (word)   044Eh page start
//   0450h cursor column, row of page 0 (counted from 0)
//   0460h cursor end line   0461h cursor start line   0462h active page
//   0463h CRT controller port (word: 3D4h colour, 3B4h mono)
//   0484h rows - 1   0485h character height (word)
#include "platform/video/text_screen.h"

#include <algorithm>
#include <cstring>

#include "platform/memory_internal.h"
#include "platform/video.h"

namespace pc {
namespace {

// Linear addresses in the BIOS data area.
constexpr uint32_t kBdaColumns = 0x44A;
constexpr uint32_t kBdaPageSize = 0x44C;
constexpr uint32_t kBdaPageStart = 0x44E;
constexpr uint32_t kBdaCursor = 0x450;
constexpr uint32_t kBdaCursorEnd = 0x460;
constexpr uint32_t kBdaCursorStart = 0x461;
constexpr uint32_t kBdaActivePage = 0x462;
constexpr uint32_t kBdaCrtcPort = 0x463;
constexpr uint32_t kBdaRowsMinusOne = 0x484;
constexpr uint32_t kBdaCharHeight = 0x485;

constexpr uint8_t kColourTextMode = 0x03;
constexpr uint8_t kMonoTextMode = 0x07;
constexpr uint16_t kColourCrtc = 0x3D4;
constexpr uint16_t kMonoCrtc = 0x3B4;
// Cell height in scan lines. A cursor start line whose low five bits are 16 or more lies below the
// cell, so it counts as hidden.
constexpr int kCellScanLines = 16;
constexpr uint8_t kCursorOffBit = 0x20;
constexpr uint8_t kColourCursorStart = 6, kColourCursorEnd = 7;
constexpr uint8_t kMonoCursorStart = 11, kMonoCursorEnd = 12;
constexpr int kRowBytes = kTextColumns * 2;


// Base of the text memory in use. text_screen_reset picks colour or mono, and every cell address
// is derived from it.
uint32_t g_base = addr::kColourText;
// Colour for later console writes. It is not kept in the BIOS data area, and reset restores the
// default.
uint8_t g_attribute = kDefaultAttribute;

struct Rect {
  int left, top, right, bottom;
  bool empty() const { return left > right || top > bottom; }
};

// Clamps each edge to the screen. A rectangle wholly off the screen comes out empty: left 85 gives
// left 85 > right 80.
Rect clip(int left, int top, int right, int bottom) {
  return Rect{std::max(left, 1), std::max(top, 1), std::min(right, kTextColumns),
              std::min(bottom, kTextRows)};
}

// Steps 2 bytes per cell, writing character then attribute.
void fill_row(int row, int left, int right, uint8_t ch, uint8_t attribute) {
  uint8_t* cell = text_cell(left, row);
  for (int column = left; column <= right; ++column, cell += 2) {
    cell[0] = ch;
    cell[1] = attribute;
  }
}

// Copies the character and attribute pairs of columns left..right from one row to another.
void copy_row(int to_row, int from_row, int left, int right) {
  std::memmove(text_cell(left, to_row), text_cell(left, from_row), size_t(right - left + 1) * 2);
}

// Moves the cursor down one row, or on row 25 scrolls the whole screen up one and leaves the
// cursor on row 25. A negative attribute takes the blank row's colour from the cell under the
// cursor.
void line_feed(int attribute) {
  int row = text_cursor_row();
  if (row < kTextRows) {
    text_set_cursor(text_cursor_column(), row + 1);
    return;
  }
  uint8_t blank = attribute >= 0 ? uint8_t(attribute) : text_cell(text_cursor_column(), row)[1];
  text_scroll(1, 1, kTextColumns, kTextRows, 1, blank);
}

}  // namespace

// Points cells at B000h or the colour buffer and resets the colour. It then writes the mode,
// geometry, CRTC port and cursor fields of the BIOS data area for an 80 x 25 screen and homes the
// cursor.
void text_screen_reset(bool mono) {
  g_base = mono ? addr::kMonoText : addr::kColourText;
  g_attribute = kDefaultAttribute;
  poke8(addr::kVideoMode, mono ? kMonoTextMode : kColourTextMode);
  poke16(kBdaColumns, kTextColumns);
  // 80 * 25 cells * 2 bytes = 4000 bytes per page.
  poke16(kBdaPageSize, kTextColumns * kTextRows * 2);
  poke16(kBdaPageStart, 0);
  poke8(kBdaActivePage, 0);
  poke16(kBdaCrtcPort, mono ? kMonoCrtc : kColourCrtc);
  poke8(kBdaRowsMinusOne, kTextRows - 1);
  poke16(kBdaCharHeight, kCellScanLines);
  text_set_cursor(1, 1);
  if (mono) text_set_cursor_shape(kMonoCursorStart, kMonoCursorEnd);
  else text_set_cursor_shape(kColourCursorStart, kColourCursorEnd);
}

uint32_t text_base() { return g_base; }

uint8_t* text_cell(int column, int row) {
  // No bounds check is made: callers pass positions from 1 to 80 and 1 to 25. Column 80, row 25 is
  // base + 24 * 160 + 79 * 2 = base + 3998.
  return linear(g_base + uint32_t((row - 1) * kRowBytes + (column - 1) * 2));
}

// The BIOS data area stores page 0's cursor counted from 0, and these return it counted from 1.
int text_cursor_column() { return peek8(kBdaCursor) + 1; }
int text_cursor_row() { return peek8(kBdaCursor + 1) + 1; }

void text_set_cursor(int column, int row) {
  // Out-of-range positions are clamped instead of refused, so (0, 5) lands on column 1. gotoxy
  // filters them before they get here.
  poke8(kBdaCursor, uint8_t(std::clamp(column, 1, kTextColumns) - 1));
  poke8(kBdaCursor + 1, uint8_t(std::clamp(row, 1, kTextRows) - 1));
}

void text_set_cursor_shape(uint8_t start_line, uint8_t end_line) {
  poke8(kBdaCursorStart, start_line);
  poke8(kBdaCursorEnd, end_line);
}

// Start line in the high byte and end line in the low byte, the same layout as CX for int 10h
// AH=01h.
uint16_t text_cursor_shape() { return uint16_t(peek8(kBdaCursorStart) << 8 | peek8(kBdaCursorEnd)); }

bool text_cursor_visible() {
  uint8_t start = peek8(kBdaCursorStart);
  // Hidden when bit 5 is set or the start line falls below the cell. 50h has bit 5 clear, but its
  // low bits give 10h = 16, so it is hidden.
  return !(start & kCursorOffBit) && (start & 0x1F) < kCellScanLines;
}

uint8_t text_attribute() { return g_attribute; }
void text_set_attribute(uint8_t attribute) { g_attribute = attribute; }

void text_fill(int left, int top, int right, int bottom, uint8_t ch, uint8_t attribute) {
  Rect r = clip(left, top, right, bottom);
  if (r.empty()) return;
  for (int row = r.top; row <= r.bottom; ++row) fill_row(row, r.left, r.right, ch, attribute);
}

void text_scroll(int left, int top, int right, int bottom, int lines, uint8_t attribute) {
  Rect r = clip(left, top, right, bottom);
  if (r.empty()) return;
  int height = r.bottom - r.top + 1;
  // A count of 0, or one reaching the full height in either direction, blanks the whole area
  // instead of moving rows.
  if (lines == 0 || lines >= height || -lines >= height) {
    text_fill(r.left, r.top, r.right, r.bottom, ' ', attribute);
    return;
  }
  if (lines > 0) {
    // Scrolling up copies top-down, so each source row is read before it is overwritten. For rows
    // 1..25 and 1 line, rows 1..24 take rows 2..25 and row 25 is blanked.
    for (int row = r.top; row + lines <= r.bottom; ++row) copy_row(row, row + lines, r.left, r.right);
    text_fill(r.left, r.bottom - lines + 1, r.right, r.bottom, ' ', attribute);
  } else {
    int down = -lines;
    // Scrolling down copies bottom-up for the same reason, then blanks the top rows that were
    // vacated.
    for (int row = r.bottom; row - down >= r.top; --row) copy_row(row, row - down, r.left, r.right);
    text_fill(r.left, r.top, r.right, r.top + down - 1, ' ', attribute);
  }
}

void text_clear(uint8_t attribute) { text_fill(1, 1, kTextColumns, kTextRows, ' ', attribute); }

// Handles BEL, BS, LF and CR as cursor actions and writes any other byte at the cursor. A negative
// attribute keeps the cell's colour.
void text_teletype(uint8_t ch, int attribute) {
  int column = text_cursor_column(), row = text_cursor_row();
  switch (ch) {
    case kBel:
      return;
    case kBs:
      if (column > 1) text_set_cursor(column - 1, row);
      return;
    case kLf:
      line_feed(attribute);
      return;
    case kCr:
      text_set_cursor(1, row);
      return;
    default:
      break;
  }
  uint8_t* cell = text_cell(column, row);
  cell[0] = ch;
  if (attribute >= 0) cell[1] = uint8_t(attribute);
  // In column 80 the cursor wraps to the next row. At 80,25 it stays put, so later characters
  // overwrite the last cell and the screen never scrolls.
  if (column < kTextColumns) text_set_cursor(column + 1, row);
  else if (row < kTextRows) text_set_cursor(1, row + 1);
}

}  // namespace pc
