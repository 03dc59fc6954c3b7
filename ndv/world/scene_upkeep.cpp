#include "ndv/world/scene_upkeep.h"

namespace ndv {

SceneFlags scene_flags;
int32_t trail_move_due = 0;

// Stand-in: one turn of the scene's things and creatures: fires burn, lights
// go out, creatures act.
void local_objects_turn() {}
// Stand-in: the food lying on the ground ages by a day.
void spoil_items_on_ground() {}
// Stand-in: the map's things age by a day: tracks fade, fires die, built
// things wear.
void age_map_things() {}

}  // namespace ndv
