// The title sequence and its main menu, and the list of saved characters.
#pragma once
#include <string>
#include <vector>

namespace ndv {

// The title's own lines: its free line and the six lines of the credits box.
extern const char* const kTitleFreeLine;
extern const char* const kCreditLines[6];

// Intro, title and main menu; leaves game_state kQuitProgram or a character in
// current_character.char_name to play.
void title_sequence();
// The saved characters: every folder of the game directory that holds the
// player record of its own name, in directory order (all of them: the list
// scrolls).
std::vector<std::string> list_saved_characters();
// The list of saved characters; sets current_character.char_name (Escape clears it).
void choose_saved_character();
// out_text centred on the screen.
void print_centered(int y, const char* text, int colour);

}  // namespace ndv
