#include "ndv/world/area_entry_state.h"

namespace ndv {

AreaEntryState area_entry;

}  // namespace ndv
