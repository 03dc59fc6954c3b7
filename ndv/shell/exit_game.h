// The game's fatal and final exit.
#pragma once
#include <string>

namespace ndv {

// Ends the program with a message; never returns.
[[noreturn]] void exit_game(const std::string& message);

}  // namespace ndv
