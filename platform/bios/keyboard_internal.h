// The keyboard's side for the machine and its front ends: putting keys into the
// ring, the key names of key scripts, the typed character of a US keyboard.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/bios/keyboard.h"

namespace pc {

// int 16h AH=05h: false when 15 keys are already queued.
bool keyboard_store(uint8_t scan, uint8_t ascii);

// True when the next dos_getch gives the scan code of an extended key.
bool dos_scan_code_pending();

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
