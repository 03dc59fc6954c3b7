// The text-screen unit that classic and caveforg share: the monochrome test,
// cursor hiding, reading cells back from text video memory, an upper-case copy
// and the one-line editor. It knows nothing of the game.
#pragma once
#include <cstdint>
#include <string>

#include "platform/pc.h"

namespace classic {

// True when the BIOS equipment word says the initial video mode is 80x25 mono.
bool is_mono();
// Hides the text cursor (int 10h, function 01h).
void hide_cursor();
// The character of a screen cell (column 1..80, row 1..25), read from video memory.
uint8_t screen_char(int column, int row);
// Reads a cell's attribute into `screen_fg` and `screen_bg`.
void screen_attr(int column, int row);
struct ScreenColours {
  uint8_t fg = 7, bg = 0;
};
extern ScreenColours screen_colours;
// Writes one cell straight into video memory (no cursor move).
void put_cell(int column, int row, uint8_t ch, uint8_t attribute);

// Reads keys until Enter.
void wait_for_enter();
// One key; an extended key is read whole and answers 0.
int read_plain_key();
// One key read whole, in the platform's encoding (pc::dos_read_key): a plain
// key its character code, an extended key pc::kExtendedKey + its scan code.
// pc::key_byte gives its own byte, for the screens where F1 and ";", Up and
// "H" are the same key.
int read_key_code();

// An upper-case copy: letters a..z only (the platform's).
using pc::ascii_upper;

// The one-line editor at the cursor: typing overwrites (Ins toggles insert),
// Del, Backspace, Left, Right, Home, End, Ctrl+Y empties; Enter, Escape, Up and
// Down end it. Returns the text as it stood when the ending key was read.
std::string edit_text_field(int max_len, uint8_t fg, uint8_t bg, const std::string& initial);
std::string edit_field(int max_len, uint8_t fg, uint8_t bg, const std::string& initial);
// The key that ended the last edit (27: cancelled) and whether it was extended.
struct EditEnd {
  uint8_t key = 0;
  bool extended = false;
};
extern EditEnd edit_end;

}  // namespace classic
