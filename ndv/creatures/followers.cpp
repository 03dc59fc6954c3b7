#include "ndv/creatures/followers.h"

namespace ndv {

// Stand-in: the creature walks step by step towards the player until it
// stands beside him.
void walk_to_player(int) {}


// Stand-in: items of the pack are loaded on a pack animal next to the player; until then nothing is packed.
void pack_command() {}

}  // namespace ndv
