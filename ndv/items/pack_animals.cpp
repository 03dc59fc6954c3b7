#include "ndv/items/pack_animals.h"

namespace ndv {

// Stand-in: the load of a pack animal next to the player comes into the pack or onto the ground; until then nothing is unpacked.
void unpack_animal() {}

}  // namespace ndv
