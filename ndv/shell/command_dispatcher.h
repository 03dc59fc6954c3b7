// The command dispatcher: one key, one command.
#pragma once
#include <string_view>

namespace ndv {

// Pushes every character of the text into the BIOS keyboard buffer (int 16h,
// function 05h, the character as scan code and character code), so that the
// following key reads return them in order. The buffer holds at most 15 keys.
void stuff_keyboard(std::string_view text);

// Reads one key and runs its command; 0 when the command ends the game.
int command_turn();

}  // namespace ndv
