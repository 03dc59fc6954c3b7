// How the scene's creatures walk, and the idle life they lead when nothing
// more pressing occupies them: greetings, a trader's call, weapon warnings,
// falling asleep, eating, village feasts and wandering.
#pragma once

namespace ndv {

// Moves the creature of the slot 0, 1 or 2 cells toward the target cell, each
// step tested with check_move; fleeing, attacking, soldiers and leashed animals
// heading for the player hold a speed contest against him.
void creature_move_toward(int target_x, int target_y, int slot);
// One idle act of the creature standing in the thing at the index. It first
// copies the creature into the partner record.
void social_act(int index);

}  // namespace ndv
