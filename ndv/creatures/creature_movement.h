// How the scene's creatures walk.
#pragma once

namespace ndv {

// Moves the creature of the slot 0, 1 or 2 cells toward the target cell.
void creature_move_toward(int target_x, int target_y, int slot);

}  // namespace ndv
