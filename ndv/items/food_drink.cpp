#include "ndv/items/food_drink.h"

namespace ndv {

// Stand-in: a drink is chosen from the pack, the water next to the player or the rain, and drunk; until then nothing is drunk.
void quaff_command() {}

// Stand-in: a container of the pack is filled from water or milk; until then nothing is filled.
void fill_container() {}

}  // namespace ndv
