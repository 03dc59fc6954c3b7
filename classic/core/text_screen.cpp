// The shared text-screen unit: straight reads of text video memory, the
// monochrome test and the one-line editor.
#include "classic/core/text_screen.h"

#include "platform/pc.h"

namespace classic {

// Holds the attribute screen_attr read last, split into its two halves.
ScreenColours screen_colours;
const pc::RunStateReset reset_screen_colours("screen_colours", screen_colours);
// Set by edit_text_field just before it returns. Callers read it to learn whether the edit ended
// with Escape (27) or another key.
EditEnd edit_end;
const pc::RunStateReset reset_edit_end("edit_end", edit_end);

bool is_mono() {
  pc::Regs r;
  pc::int86(0x11, r);
  // Bits 4 and 5 of the BIOS equipment word both set (0x30) mean an initial 80x25 monochrome mode.
  return (r.ax & 0x30) == 0x30;
}

void hide_cursor() {
  pc::Regs r;
  r.ah = 0x01;
  r.ch = 0x50;
  r.cl = 0x01;
  pc::int86(0x10, r);
}

namespace {

// Each row is 160 bytes: 80 cells of a character byte and an attribute byte. Column 3, row 2 is
// base + 160 + 4. is_mono is asked again on every access, so each read and write follows the
// equipment word.
uint8_t* cell(int column, int row) {
  uint32_t base = is_mono() ? pc::addr::kMonoText : pc::addr::kColourText;
  return pc::linear(base + uint32_t((row - 1) * 160 + (column - 1) * 2));
}

bool on_screen(int column, int row) { return column >= 1 && column <= 80 && row >= 1 && row <= 25; }

}  // namespace

// Cells outside 80x25 read as character 0.
uint8_t screen_char(int column, int row) { return on_screen(column, row) ? cell(column, row)[0] : 0; }

void screen_attr(int column, int row) {
  // A cell off the screen counts as attribute 0x07, giving fg 7 and bg 0. Attribute 0x1E splits
  // into fg 14 and bg 1.
  uint8_t a = on_screen(column, row) ? cell(column, row)[1] : 0x07;
  screen_colours.fg = a & 0x0F;
  screen_colours.bg = a >> 4;
}

void put_cell(int column, int row, uint8_t ch, uint8_t attribute) {
  if (!on_screen(column, row)) return;
  uint8_t* c = cell(column, row);
  c[0] = ch;
  c[1] = attribute;
}

namespace {

// Control keys that the editor types into the text as they are.
bool typed_control(int key) { return (key >= 1 && key <= 6) || (key >= 9 && key <= 24); }

}  // namespace

std::string edit_text_field(int max_len, uint8_t fg, uint8_t bg, const std::string& initial) {
  const int start_col = pc::crt::wherex(), start_row = pc::crt::wherey();
  const uint8_t attribute = uint8_t(bg << 4 | (fg & 0x0F));
  // Initial text longer than max_len is cut to max_len.
  std::string s = initial.size() > size_t(max_len) ? initial.substr(0, size_t(max_len)) : initial;
  int cursor = start_col;
  bool insert = false;
  for (;;) {
    // The whole field is repainted after every key, padded with blanks to max_len cells.
    for (int i = 0; i < max_len; ++i)
      put_cell(start_col + i, start_row, i < int(s.size()) ? uint8_t(s[size_t(i)]) : ' ', attribute);
    pc::crt::gotoxy(cursor, start_row);
    const int code = read_key_code();
    const bool extended = pc::is_extended_key(code);
    const int key = pc::key_byte(code);
    // Enter (13) and Escape (27) as plain keys, and 72 and 80 as extended keys, end the edit. The
    // text is returned even on Escape, so the caller has to check edit_end.
    if ((!extended && (key == 13 || key == 27)) || (extended && (key == 72 || key == 80))) {
      edit_end.key = uint8_t(key);
      edit_end.extended = extended;
      return s;
    }
    // p is the 1-based position of the cursor in the text. The cursor never goes past one cell
    // after the text's end, so p runs from 1 to len + 1.
    const int p = cursor - start_col + 1;
    const int len = int(s.size());
    // Alt-letter and other extended keys never type control bytes into the text.
    bool typed = !extended && ((key >= 32 && key <= 129) || typed_control(key));
    // When p is len + 1, overwrite appends. In insert mode, a full text takes no more characters
    // and the cursor stays where it is.
    if (typed && p <= max_len) {
      if (!insert) {
        if (p <= len) s[size_t(p - 1)] = char(key);
        else s += char(key);
        ++cursor;
      } else if (len < max_len) {
        s.insert(size_t(p - 1), 1, char(key));
        ++cursor;
      }
    } else if (extended && key == 83) {
      // Del removes the character under the cursor and leaves the cursor in place.
      if (!s.empty() && p <= len) s.erase(size_t(p - 1), 1);
    } else if (!extended && key == 8) {
      if (p > 1 && !s.empty()) {
        s.erase(size_t(p - 2), 1);
        --cursor;
      }
    } else if (extended && key == 75) {
      if (cursor > start_col) --cursor;
    } else if (extended && key == 77) {
      // Right stops one cell past the end of the text, where the next typed character would
      // append.
      if (p < len + 1) ++cursor;
    } else if (extended && key == 71) {
      cursor = start_col;
    } else if (extended && key == 79) {
      if (!s.empty()) cursor = start_col + len;
    } else if (!extended && key == 25) {
      s.clear();
      cursor = start_col;
    } else if (extended && key == 82) {
      insert = !insert;
    }
  }
}

void wait_for_enter() {
  // Extended keys answer 0 here, so only a plain 13 ends the wait.
  while (read_plain_key() != 13) {
  }
}

std::string edit_field(int max_len, uint8_t fg, uint8_t bg, const std::string& initial) {
  return edit_text_field(max_len, fg, bg, initial);
}

int read_key_code() { return pc::dos_read_key(); }

int read_plain_key() {
  const int key = read_key_code();
  return pc::is_extended_key(key) ? 0 : key;
}

}  // namespace classic
