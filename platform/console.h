// Console output as DOS programs see it: bytes written to the standard output
// handle land on the text screen at the cursor, in the current text colours.
#pragma once
#include <cstddef>

namespace pc {

// Writes code page 437 bytes at the cursor: CR to column 1, LF down a row
// (scrolling at the bottom), BS back one column, BEL is passed over (no
// beep), others are shown.
void console_write(const char* bytes, size_t count);

}  // namespace pc
