// The current character's name and directory, which every part of the game
// that reads or writes the character's files needs.
#pragma once
#include <string>

namespace ndv {

// The character being played. The title menu chooses it before a game starts
// and the end of a game clears it, so the reset of a game leaves it alone.
struct CurrentCharacter {
  // The first 8 characters of the character's name in upper case: its file name
  // and the name of its directory in the game directory; empty with no game loaded.
  std::string char_name;
  // The character's directory, where all its files live.
  std::string char_dir;
};
extern CurrentCharacter current_character;

// A file of the character directory: "DIR\NAME".
std::string character_file(const std::string& name);
// His folder's name, and his files' own: the first eight letters of his name
// (the record's name field), in capitals.
std::string upper_dir_name(const char* name);

}  // namespace ndv
