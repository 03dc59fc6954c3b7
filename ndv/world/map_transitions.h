// Moving between maps: zooming in and out, entering places, leaving a map.
#pragma once
#include <cstdint>

namespace ndv {

// 1 while a zoom rebuilds the current local map.
extern int32_t zoom_rebuilding;

// On the world map: the notes on traces of people at the player's cell.
void report_recent_activity();
// Enters the place at the player's cell; 0 when there is none.
int enter_place();
// After a step that left the centre map onto (x, y): on to the neighbouring
// sheet, or from a local map back to the world map.
void walk_off_map_edge(int x, int y);


// Zooms in or out: mode 0 the Enter key, 1 an encounter (number the creature),
// 1000 a fixed scene.
void zoom_map(int mode, int number);
// Leaves the world at its outer edge for a new world.
void journey_to_new_world();
}  // namespace ndv
