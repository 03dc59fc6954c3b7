// How the scene's creatures walk: steps toward a cell tested against the
// terrain, doors opened and closed, trees climbed, the speed contest with the
// player, traps sprung and the way off the map. Their idle life is in
// social_life.h.
#pragma once

namespace ndv {

// Moves the creature of the slot 0, 1 or 2 cells toward the target cell, each
// step tested with check_move; fleeing, attacking, soldiers and leashed animals
// heading for the player hold a speed contest against him.
void creature_move_toward(int target_x, int target_y, int slot);

}  // namespace ndv
