// Entering an area: loading it, placing the player and what he carries, and
// catching up on the days away.
#pragma once

#include "ndv/world/area_entry_state.h"

namespace ndv {

// Builds the scene of the current map: keep 0 after a map change and at the
// start of a game; keep 1 keeps the player where he is and skips the arrival
// and the catch-up (a zoom rebuilding the map for an encounter).
void enter_area(int keep);
// The ageing of things on the ground and the trap catches for the days since
// the last visit.
void catch_up_days_away();
void trap_catch_up(int days);
// Puts a creature on the current map and reloads the scene so that it gets a
// slot; x 0 asks for a random cell out of view.
void add_creature_to_scene(int number, int x, int y);
// Saves the game and reads the scene back from its files; false, the scene
// as it was in memory, when the save did not go in (the note says why).
bool save_and_reload_scene();

void show_loading_map(int step);

}  // namespace ndv
