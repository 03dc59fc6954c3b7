#include "ndv/creatures/followers.h"

namespace ndv {

// The walk comes with creature movement; until then the creature stays.
void walk_to_player(int) {}


// Stand-in: items of the pack are loaded on a pack animal next to the player; until then nothing is packed.
void pack_command() {}

}  // namespace ndv
