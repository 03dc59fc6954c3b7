// The keyboard as programs see it: the BIOS ring in the data area (15 keys,
// head at 0040:001A, tail at 0040:001C), int 16h, and the DOS console reads
// built on the same ring. Front ends put keys in with keyboard_store().
#pragma once
#include <cstdint>
#include <string_view>

namespace pc {

// int 16h AH=05h: false when 15 keys are already queued.
bool keyboard_store(uint8_t scan, uint8_t ascii);
// int 16h AH=01h: the next key (scan << 8 | ascii) without taking it.
bool keyboard_peek(uint16_t* key);
// int 16h AH=00h: waits for a key and takes it.
uint16_t keyboard_read();
// Empties the ring (head := tail), as programs do before a question.
void keyboard_flush();
// How many keys wait in the ring.
int keyboard_count();

// DOS console input without echo (int 21h AH=07h/08h): an extended key comes as
// 0 and then its scan code on the next call.
int dos_getch();
// DOS key-waiting test (int 21h AH=0Bh, kbhit).
bool dos_kbhit();
// True when the next dos_getch gives the scan code of an extended key.
bool dos_scan_code_pending();

// Set-1 scan codes of the keys the games use.
namespace scan {
constexpr uint8_t kEsc = 1, kBackspace = 14, kTab = 15, kEnter = 28, kSpace = 57;
constexpr uint8_t kF1 = 59, kF10 = 68;  // F1..F10 are 59..68
constexpr uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                  kDown = 80, kPgDn = 81, kIns = 82, kDel = 83;
}  // namespace scan

struct KeyStroke {
  uint8_t scan = 0;
  uint8_t ascii = 0;
};

// A named key as key scripts write it: Enter, Esc, Space, Tab, Backspace, Up,
// Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del, F1..F10, Alt-A..Alt-Z.
// False for an unknown name.
bool key_by_name(std::string_view name, KeyStroke* key);
// A plain character typed on a US keyboard (code page 437 byte), with the scan
// code its key has.
KeyStroke key_for_char(uint8_t ch);
// Alt + a letter A..Z (either case).
KeyStroke key_alt_letter(char letter);

void install_keyboard_services();

}  // namespace pc
