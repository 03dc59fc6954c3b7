#include "ndv/items/hide_work.h"

namespace ndv {

// Stand-in: the carcass beside the player is skinned for a hide of its fur and size; until then nothing is skinned.
void skin_carcass() {}
// Stand-in: a raw hide is scraped and cured with water so that it keeps; until then nothing is cured.
void cure_hide() {}
// Stand-in: a cured hide is tanned with bark into leather or fur; until then nothing is tanned.
void tan_hide() {}

}  // namespace ndv
