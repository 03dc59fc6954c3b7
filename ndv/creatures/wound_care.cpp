#include "ndv/creatures/wound_care.h"

namespace ndv {

// The healing comes with the wound care; until then wounds stay as they are.
void daily_wound_update() {}

}  // namespace ndv
