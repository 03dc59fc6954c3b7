// The game's fatal and final exit.
#pragma once
#include <string>

namespace ndv {

// The address shown on the way out.
inline constexpr const char* kHomePage = "http://tundravale.example/";

// Ends the program with a message: the sound stops, the text screen returns,
// the message and the closing lines are printed and a key is awaited. An empty
// message is the normal end (exit code 0); any other message is an error, which
// ends with exit code 1. Never returns.
[[noreturn]] void exit_game(const std::string& message);

}  // namespace ndv
