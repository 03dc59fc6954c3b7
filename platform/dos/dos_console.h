// The DOS console: character output to the text screen, keyboard input with and
// without echo, and the edited line input behind handle 0 and int 21h AH=0Ah.
#pragma once
#include <cstddef>

namespace pc {

// int 21h AH=02h: one byte to the screen at the cursor.
void dos_putch(int ch);
// int 21h AH=01h: waits for a key and echoes it. An extended key gives 0 and
// then its scan code on the next call (not echoed).
int dos_getche();
// int 21h AH=0Ah: reads a line with echo and backspace editing until Enter;
// keeps at most `max_chars` characters (a bell for more) and returns how many.
// The Enter shows as CR only, as on DOS.
int dos_read_line(char* buffer, int max_chars);

// Handle 0: lines typed at the keyboard, each given out as its characters and
// CR LF (so a text-mode read sees LF). Blocks for a line when none is waiting.
size_t console_read(void* buffer, size_t count);
// Gives back the last `count` bytes console_read handed out (a text-mode reader
// that looked one byte too far).
void console_unread(size_t count);
// Forgets a half-read line (boot).
void console_reset();

}  // namespace pc
