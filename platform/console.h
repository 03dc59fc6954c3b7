// The DOS console as programs see it: bytes out to the text screen at the
// cursor in the current text colours (or over the graphics screen in the
// video BIOS's teletype manner), and keys in without and with echo.
// The text-screen calls of the CRT unit (cursor, colours, clearing) are in
// video/text_console.h (namespace pc::crt).
#pragma once
#include <string_view>

namespace pc {

// Writes code page 437 bytes at the cursor: CR to column 1, LF down a row
// (scrolling at the bottom), BS back one column, BEL is passed over (no
// beep), others are shown. The same as writing to handle 1.
void console_write(std::string_view bytes);

// int 21h AH=02h: one byte at the cursor.
void dos_putch(int ch);
// int 21h AH=07h/08h: waits for a key, no echo. An extended key (arrows,
// F1..F10, Alt+letter) comes as 0 and then its scan code on the next call.
int dos_getch();
// One key as one number, the encoding every game reads keys in: a plain key is
// its character (1..255), an extended key kExtendedKey + its scan code (Up
// 1072, F1 1059, Alt+X 1045).
constexpr int kExtendedKey = 1000;
constexpr int extended_key(int scan_code) { return kExtendedKey + scan_code; }
constexpr bool is_extended_key(int code) { return code >= kExtendedKey; }
// A key's own byte: a plain key's character, an extended key's scan code.
constexpr int key_byte(int code) { return is_extended_key(code) ? code - kExtendedKey : code; }
// dos_getch read whole: waits for a key and gives it in that encoding.
int dos_read_key();
// int 21h AH=01h: dos_getch with the character echoed (a scan code is not).
int dos_getche();
// int 21h AH=0Bh: true when dos_getch would return at once.
bool dos_kbhit();
// int 21h AH=0Ah: reads a line with echo and backspace editing until Enter;
// keeps at most `max_chars` characters (a bell for more) and returns how many.
// The Enter shows as CR only, as on DOS.
int dos_read_line(char* buffer, int max_chars);

}  // namespace pc
