// Handle 0 of the DOS console: the edited line input (dos_read_line, console.h)
// given out to readers of the standard input.
#pragma once
#include <cstddef>

#include "platform/console.h"

namespace pc {

// Handle 0: lines typed at the keyboard, each given out as its characters and
// CR LF (so a text-mode read sees LF). Blocks for a line when none is waiting.
size_t console_read(void* buffer, size_t count);
// Gives back the last `count` bytes console_read handed out (a text-mode reader
// that looked one byte too far).
void console_unread(size_t count);
// Forgets a half-read line (boot).
void console_reset();

}  // namespace pc
