/*
 * Refuses an activity on the world map with a note and returns 1; elsewhere returns 0 silently.
 */
#include "ndv/items/world_map_refusal.h"

#include "ndv/interface/notebox.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"

namespace ndv {

int refuse_on_world_map() {
  if (loaded_map.map_level != kWorldMapKind) return 0;
  print_note("*SA");
  return 1;
}

}  // namespace ndv
