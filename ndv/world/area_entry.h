// Entering an area: loading it, placing the player and what he carries, and
// catching up on the days away.
#pragma once

#include "ndv/world/area_entry_state.h"

namespace ndv {

// How enter_area builds the scene of the current map.
enum class AreaEntryMode {
  kArrive,      // after a map change and at the start of a game: where he arrives, what he
                // carries along, the catch-up on the days away
  kKeepPlayer,  // a zoom rebuilding the map for an encounter: he stays where he is, with no
                // arrival and no catch-up
};
void enter_area(AreaEntryMode mode);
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
