// The text screen as terminal output: the ANSI bytes that bring a terminal
// from what it shows to what text memory holds, changed cells only. Pure
// functions, so the terminal front end only decides when to write them.
#pragma once
#include <cstdint>
#include <string>

#include "platform/video.h"

namespace pc {

constexpr int kTextCellBytes = kTextColumns * kTextRows * 2;

// SGR colours of a text attribute (low nibble foreground, high nibble
// background, all 16 colours both ways). The mono adapter shows grey shades.
std::string terminal_colours(uint8_t attribute, bool mono);

// Bytes that redraw the cells that differ between `shown` and `cells` (80 x 25
// character/attribute pairs); with `shown` null, the whole screen. Leaves the
// colours as the last cell's; the caller places the cursor after.
std::string terminal_update(const uint8_t* shown, const uint8_t* cells, bool mono);

// The screen's lines as plain text for the terminal's main screen when the
// program ends, as a DOS screen keeps them for the prompt: from the first line
// that holds more than blanks to the last, each without its trailing blanks
// and ending in "\n", no colours. Empty when the screen is blank.
std::string terminal_final_lines(const uint8_t* cells);

// Moves the host cursor to the game's cursor and shows it, or hides it.
std::string terminal_cursor(const TextCursor& cursor);

}  // namespace pc
