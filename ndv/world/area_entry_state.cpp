/*
 * Defines the one shared area-entry state and registers it with pc::RunStateReset under the name
 * "area_entry".
 */
#include "ndv/world/area_entry_state.h"

#include "platform/pc.h"

namespace ndv {

AreaEntryState area_entry;
const pc::RunStateReset reset_area_entry("area_entry", area_entry);

}  // namespace ndv
