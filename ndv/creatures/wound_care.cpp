#include "ndv/creatures/wound_care.h"

namespace ndv {

// The healing comes with the wound care; until then wounds stay as they are.
void daily_wound_update() {}


// Stand-in: the wounds are listed and the chosen one tended with what the pack holds; until then nothing is tended.
void choose_wound() {}

}  // namespace ndv
