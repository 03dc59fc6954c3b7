// The current character's files: its name and its directory.
#pragma once
#include <string>

namespace ndv {

// The first 8 characters of the character's name in upper case: its file name
// and the name of its directory in the game directory; empty with no game loaded.
extern std::string char_name;
// The character's directory, where all its files live.
extern std::string char_dir;

}  // namespace ndv
