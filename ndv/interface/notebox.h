// The notebox: every message of the game reaches the player through print_note.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// Prints a note in the notebox. The first character is the note class (":"
// information, "!" alert, "?" question, "+" and "#" further colours).
void print_note(std::string_view text);

// The last note printed.
extern std::string lastnote;

}  // namespace ndv
