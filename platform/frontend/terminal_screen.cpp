// ANSI output of the text screen: SGR 30-37/90-97 and 40-47/100-107 for the
// 16 colours, CUP to move, characters as UTF-8.
#include "platform/frontend/terminal_screen.h"

#include "platform/cp437.h"
#include "platform/frontend/mono_shades.h"

namespace pc {
namespace {

// The PC's colour order (blue first) to the ANSI order (red first).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

int sgr_foreground(int colour) { return colour < 8 ? 30 + kAnsiOfPc[colour] : 90 + kAnsiOfPc[colour - 8]; }
int sgr_background(int colour) { return colour < 8 ? 40 + kAnsiOfPc[colour] : 100 + kAnsiOfPc[colour - 8]; }

void move_to(std::string& out, int row, int column) {
  out += "\x1b[" + std::to_string(row) + ';' + std::to_string(column) + 'H';
}

}  // namespace

std::string terminal_colours(uint8_t attribute, bool mono) {
  int foreground = attribute & 0x0F, background = attribute >> 4;
  if (mono) {
    foreground = mono_shade(foreground);
    background = mono_shade(background);
  }
  return "\x1b[0;" + std::to_string(sgr_foreground(foreground)) + ';' +
         std::to_string(sgr_background(background)) + 'm';
}

std::string terminal_update(const uint8_t* shown, const uint8_t* cells, bool mono) {
  std::string out;
  int attribute = -1;           // colours the terminal has now; -1 unknown
  int at_row = 0, at_column = 0;  // where the next character lands; 0 unknown
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      size_t i = size_t((row - 1) * kTextColumns + (column - 1)) * 2;
      if (shown && shown[i] == cells[i] && shown[i + 1] == cells[i + 1]) continue;
      if (row != at_row || column != at_column) move_to(out, row, column);
      if (cells[i + 1] != attribute) {
        attribute = cells[i + 1];
        out += terminal_colours(uint8_t(attribute), mono);
      }
      out += cp437_to_utf8(cells[i]);
      at_row = row;
      at_column = column + 1;  // autowrap is off: the last column leaves it unknown
      if (at_column > kTextColumns) at_row = 0;
    }
  }
  return out;
}

std::string terminal_final_lines(const uint8_t* cells) {
  std::string out;
  int blank_rows = 0;  // blank lines held back until a line with text follows
  for (int row = 0; row < kTextRows; ++row) {
    const uint8_t* line = cells + size_t(row) * kTextColumns * 2;
    int length = kTextColumns;
    while (length > 0 && (line[(length - 1) * 2] == ' ' || line[(length - 1) * 2] == 0)) --length;
    if (length == 0) {
      if (!out.empty()) ++blank_rows;
      continue;
    }
    out.append(size_t(blank_rows), '\n');
    blank_rows = 0;
    for (int column = 0; column < length; ++column) out += line[column * 2] ? cp437_to_utf8(line[column * 2]) : " ";
    out += '\n';
  }
  return out;
}

std::string terminal_cursor(const TextCursor& cursor) {
  if (!cursor.visible) return "\x1b[?25l";
  std::string out;
  move_to(out, cursor.row, cursor.column);
  out += "\x1b[?25h";
  return out;
}

}  // namespace pc
