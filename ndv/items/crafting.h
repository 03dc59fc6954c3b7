// Crafting and building: the Make menus and their need lists.
#pragma once
#include <string>

namespace ndv {

// What the make menus keep: the letters chosen in the menus of the last Make
// command, which "4" types again (empty at the start of a game).
struct MakeMenuState {
  std::string remembered_keys;
};
extern MakeMenuState make_menus;

// The Make command: the menus of things to make, then the need list.
void make_command();

}  // namespace ndv
