#include "ndv/world/area_entry_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

AreaEntryState area_entry;
const GameStateReset reset_area_entry("area_entry", area_entry);

}  // namespace ndv
