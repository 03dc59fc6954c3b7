// The end of a life on the screen: death and its screen, the ancestors' list
// shown, and quitting from the game.
#pragma once
#include <string>

#include "ndv/shell/ancestors_list.h"

namespace ndv {

// Ends the game with the given line ("You died because of starvation.").
void player_died(const std::string& death_text);
// Shows the list, after a key: with insert 1 as the death left it, with its
// place highlighted and place 0 below it; else as read. Writes nothing.
void show_high_scores(int insert);
// "Q": 0 when cancelled, 1 when the game ends (saved or not).
int quit_command();
// The background of the death screen.
void death_screen();

}  // namespace ndv
