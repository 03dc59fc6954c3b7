#include "ndv/items/crafting.h"

namespace ndv {

MakeMenuState make_menus;

// Stand-in: the menus of things to make lead to a need list, checked and worked through; until then nothing is made.
void make_command() {}

// Stand-in: each requirement of the need list is looked for in the pack and
// around the player and chosen in its dialog; until then every list is met.
int need_check(std::string_view) { return 1; }

}  // namespace ndv
