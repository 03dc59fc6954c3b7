// Entering an area: loading it, placing the player and what he carries, and
// catching up on the days away.
#pragma once
#include <cstdint>

namespace ndv {

// Entering areas, for one game.
struct AreaEntryState {
  // The world updates the catch-up of absent creatures runs: 150 on a normal
  // entry, 250 when traps were waiting, 0 on the first entry of a run.
  int pending_world_updates = 100;
  // Set by the beast-victims' scenes right after their zoom: 1 or 4 make every
  // person of the next scene die on entry.
  uint8_t scene_casualty = 0;
  // 1 while a zoom rebuilds the current local map (no loading picture).
  int32_t zoom_rebuilding = 0;
};
extern AreaEntryState area_entry;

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

void show_loading_map(int step);

}  // namespace ndv
