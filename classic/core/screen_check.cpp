// Writes straight into text video memory the way the classic screen code does,
// plays a short jingle on the speaker and shows the time of day.
#include "classic/core/screen_check.h"

#include <cstdint>
#include <cstdio>

#include "platform/pc.h"

namespace classic {
namespace {

constexpr uint8_t kWhiteOnBlue = 0x1F;
constexpr uint8_t kYellowOnBlack = 0x0E;
constexpr uint8_t kLightCyanOnBlack = 0x0B;

// In the BIOS equipment word from interrupt 11h, bits 4 and 5 both set mean an 80×25 monochrome
// adapter.
bool is_mono() {
  pc::Regs r;
  pc::int86(0x11, r);
  return (r.ax & 0x30) == 0x30;
}

// Text memory is at B0000 for mono and B8000 for colour. Each cell is 2 bytes (character, then
// attribute), so a row is 160 bytes. For example, column 3, row 2 is base + 160 + 4.
uint8_t* cell(int column, int row) {
  uint32_t base = is_mono() ? 0xB0000 : 0xB8000;
  return pc::linear(base + uint32_t((row - 1) * 160 + (column - 1) * 2));
}

// Text stops at column 80 and does not wrap to the next row.
void put_text(int column, int row, const char* text, uint8_t attribute) {
  for (; *text && column <= 80; ++text, ++column) {
    uint8_t* c = cell(column, row);
    c[0] = uint8_t(*text);
    c[1] = attribute;
  }
}

// A single-line frame in the code page 437 line characters.
void frame(int left, int top, int right, int bottom, uint8_t attribute) {
  for (int x = left; x <= right; ++x) {
    for (int y = top; y <= bottom; ++y) {
      uint8_t ch = ' ';
      bool edge_x = x == left || x == right, edge_y = y == top || y == bottom;
      // Corners get 218, 191, 192 or 217, top and bottom edges get 196, and side edges get 179.
      if (edge_x && edge_y) ch = y == top ? (x == left ? 218 : 191) : (x == left ? 192 : 217);
      else if (edge_y) ch = 196;
      else if (edge_x) ch = 179;
      uint8_t* c = cell(x, y);
      c[0] = ch;
      c[1] = attribute;
    }
  }
}

void speaker_tone(unsigned frequency_hz, unsigned length_ms) {
  // The timer's input clock is 1193182 Hz, so 523 Hz gives a divisor of 2281. Command 0xB6 selects
  // channel 2, low byte then high byte, square wave. Bits 0–1 of port 0x61 turn the speaker on,
  // and they are cleared after the delay.
  unsigned count = 1193182 / frequency_hz;
  pc::outportb(0x43, 0xB6);
  pc::outportb(0x42, uint8_t(count));
  pc::outportb(0x42, uint8_t(count >> 8));
  pc::outportb(0x61, pc::inportb(0x61) | 3);
  pc::delay_ms(length_ms);
  pc::outportb(0x61, pc::inportb(0x61) & ~3);
}

}  // namespace

// The screen is blanked to spaces in 0x07 (light grey on black) straight in video memory, with no
// BIOS call.
int run_screen_check(int, char**) {
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      uint8_t* c = cell(column, row);
      c[0] = ' ';
      c[1] = 0x07;
    }
  frame(20, 5, 60, 12, kWhiteOnBlue);
  put_text(31, 7, "Tundravale classic", kWhiteOnBlue);
  put_text(24, 9, "The text screen, speaker and clock", kWhiteOnBlue);
  put_text(33, 10, "are in working order.", kWhiteOnBlue);
  // Each colour 0..15 is used as a whole attribute, so every swatch is that foreground colour on
  // black. Colour 0 is therefore black on black.
  for (int colour = 0; colour < 16; ++colour) put_text(25 + colour * 2, 14, "\xDB\xDB", uint8_t(colour));
  std::tm now = pc::wall_clock();
  char clock_line[40];
  // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and + 1900. The line reads
  // day.month.year hour:minute.
  std::snprintf(clock_line, sizeof clock_line, "%02d.%02d.%04d %02d:%02d", now.tm_mday, now.tm_mon + 1,
                now.tm_year + 1900, now.tm_hour, now.tm_min);
  put_text(33, 16, clock_line, kLightCyanOnBlack);
  put_text(30, 20, "Press a key to leave.", kYellowOnBlack);
  for (unsigned f : {523u, 659u, 784u}) speaker_tone(f, 120);
  pc::keyboard_read();
  pc::console_write("\r\n");
  return 0;
}

}  // namespace classic
