// Entering an area: loading it, placing the player and what he carries, and
// catching up on the days away.
#pragma once

namespace ndv {

// Entering areas, for one game.
struct AreaEntryState {
  // The catch-up world updates to run when the next area is loaded.
  int pending_world_updates = 100;
};
extern AreaEntryState area_entry;

// Builds the scene of the current map (mode 0 at the start of a game and after
// a map change).
void enter_area(int mode);

}  // namespace ndv
