// Per-turn upkeep of the local scene: fires, objects, trail ends.
#pragma once

#include "ndv/world/scene_flags.h"

namespace ndv {

// One world update of the scene: carcasses rot, trail ends wander, fires burn,
// spread and go out, tracks fade, and the creatures notice the player and act.
void local_objects_turn();
// The scene as it is set, after a load or an area entry: a trader standing
// where he sees the player notices him and watches, so the first command
// already knows a trade from a theft, as every later one does.
void watch_for_traders();
void move_trail_end(int index);
void fire_burns_out(int index);
// 0 for what does not burn (water, stone, ground, places), else 1.
int is_flammable(int terrain);
// What the items on a cell give a fire; consume 1 burns them (and the ashes).
int fire_fuel_at(int x, int y, int consume);
// The daily ageing: food on the ground, things being prepared, crops, old marks.
// Food on the ground spoils by the day while he is in the wild (in_wild);
// age_items_on_ground ages it a day wherever it lies (the days he was away).
void spoil_items_on_ground();
void age_items_on_ground();
void age_map_things();
void clear_old_marks();

}  // namespace ndv
