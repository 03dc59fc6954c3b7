// Crafting and building: the Make menus and their need lists.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// What the make menus keep: the letters chosen in the menus of the last Make
// command, which "4" types again (empty at the start of a game).
struct MakeMenuState {
  std::string remembered_keys;
};
extern MakeMenuState make_menus;

// The Make command: the menus of things to make, then the need list.
void make_command();
// The requirement dialog of a need list (a title line, one requirement a line,
// "*END*"): -1 when the player aborts it, else the action may go on. An empty
// text checks the list already written to "NEED.NDV".
int need_check(std::string_view text);

}  // namespace ndv
