// The keyboard as programs see it: the BIOS ring in the data area (15 keys,
// head at 0040:001A, tail at 0040:001C) and int 16h. The DOS console reads
// (dos_getch, dos_kbhit) are in console.h.
#pragma once
#include <cstdint>
#include <optional>

namespace pc {

// One key press as the BIOS ring holds it: the set-1 scan code of the key and
// its character (0 for an extended key such as an arrow or F1).
struct KeyStroke {
  uint8_t scan = 0;
  uint8_t ascii = 0;
  // The int 16h form: scan << 8 | ascii.
  uint16_t word() const { return uint16_t(scan << 8 | ascii); }
  bool operator==(const KeyStroke&) const = default;
};

// int 16h AH=00h: waits for a key and takes it.
KeyStroke keyboard_read();
// int 16h AH=01h: the next key without taking it, or nothing when none waits.
std::optional<KeyStroke> keyboard_peek();
// The same test for a program with nothing to do but wait for a key (it may
// still redraw now and then between tests): the front end may treat it as the
// wait of keyboard_read, so a key script that is over ends the run at once.
std::optional<KeyStroke> keyboard_idle_peek();
// Empties the ring (head := tail), as programs do before a question.
void keyboard_flush();
// How many keys wait in the ring.
int keyboard_count();

// Set-1 scan codes of the keys the games use.
namespace scan {
constexpr uint8_t kEsc = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSpace = 57;
constexpr uint8_t kF1 = 59, kF2 = 60, kF3 = 61, kF4 = 62, kF5 = 63, kF6 = 64, kF7 = 65, kF8 = 66,
                  kF9 = 67, kF10 = 68;
// The cursor keys and the keypad's grey minus, centre 5 and grey plus.
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kPadMinus = 74, kLeft = 75, kPadCentre = 76,
                  kRight = 77, kPadPlus = 78, kEnd = 79, kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

}  // namespace pc
