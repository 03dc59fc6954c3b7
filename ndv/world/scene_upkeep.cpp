#include "ndv/world/scene_upkeep.h"

namespace ndv {

SceneFlags scene_flags;
int32_t trail_move_due = 0;

// The scene's turn and the ageing come with the scene upkeep; until then the
// scene stands still.
void local_objects_turn() {}
void spoil_items_on_ground() {}
void age_map_things() {}

}  // namespace ndv
