// The CRT-style text calls, on top of the text screen and console output.
#include "platform/video/text_console.h"

#include <mutex>

#include "platform/console.h"
#include "platform/machine_internal.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"

namespace pc::crt {
namespace {

constexpr uint8_t kShownCursorStart = 6, kShownCursorEnd = 7;
constexpr uint8_t kHiddenCursorStart = 0x20, kHiddenCursorEnd = 0x00;

// Both coordinates count from 1, so 80 x 25 is the last valid cell.
bool on_screen(int column, int row) {
  return column >= 1 && column <= kTextColumns && row >= 1 && row <= kTextRows;
}

}  // namespace

void gotoxy(int column, int row) {
  if (on_screen(column, row)) text_set_cursor(column, row);
}

int wherex() { return text_cursor_column(); }
int wherey() { return text_cursor_row(); }

// Keeps the background nibble and replaces the foreground. If the attribute is 1Eh, textcolor(12)
// makes it 1Ch; bits above 15 are masked off.
void textcolor(uint8_t colour) { text_set_attribute(uint8_t((text_attribute() & 0xF0) | (colour & 0x0F))); }

// Keeps the foreground nibble and puts the low four bits of the colour in the high nibble. Colour
// 14 with foreground 7 gives E7h.
void textbackground(uint8_t colour) {
  text_set_attribute(uint8_t((text_attribute() & 0x0F) | (colour & 0x0F) << 4));
}

void clrscr() {
  // The lock is held across the clear and the cursor move, so no other holder of the bus mutex
  // sees one without the other.
  std::lock_guard lock(bus_mutex());
  text_clear(text_attribute());
  text_set_cursor(1, 1);
}

void clreol() {
  std::lock_guard lock(bus_mutex());
  // Fills from the cursor column to column 80 on the cursor's row only, and leaves the cursor
  // where it is.
  text_fill(text_cursor_column(), text_cursor_row(), kTextColumns, text_cursor_row(), ' ', text_attribute());
}

void write(std::string_view text) { console_write(text); }

void writeln(std::string_view text) {
  write(text);
  // CR and then LF, so the next write starts at column 1 of the next row and scrolls on row 25.
  write("\r\n");
}

void write_char(char ch) { console_write({&ch, 1}); }

void cursor_on() { text_set_cursor_shape(kShownCursorStart, kShownCursorEnd); }
void cursor_off() { text_set_cursor_shape(kHiddenCursorStart, kHiddenCursorEnd); }

// Off-screen positions return 0 and never index outside the text memory.
uint8_t screen_char(int column, int row) { return on_screen(column, row) ? text_cell(column, row)[0] : 0; }
uint8_t screen_attr(int column, int row) { return on_screen(column, row) ? text_cell(column, row)[1] : 0; }

}  // namespace pc::crt
