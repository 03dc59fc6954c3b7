#include "ndv/world/area_entry.h"

#include "ndv/shell/turn_loop.h"

namespace ndv {

AreaEntryState area_entry;

// Stand-in: loads the current map's area with its things and creatures,
// places the player and what he carries, and catches up on the days away.
void enter_area(int) { turn_flags.area_change = 0; }

}  // namespace ndv
