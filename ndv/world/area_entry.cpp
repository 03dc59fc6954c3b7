#include "ndv/world/area_entry.h"

#include "ndv/shell/turn_loop.h"

namespace ndv {

// The area loader comes with area persistence; until then the scene stays as
// it is and the change is done.
void enter_area(int) { area_change = 0; }

}  // namespace ndv
