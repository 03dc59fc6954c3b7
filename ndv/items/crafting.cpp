#include "ndv/items/crafting.h"

namespace ndv {

MakeMenuState make_menus;

// Stand-in: the menus of things to make lead to a need list, checked and worked through; until then nothing is made.
void make_command() {}

}  // namespace ndv
