// Traps and trap pits: springing them on a victim and getting free of them.
#pragma once

namespace ndv {

// The trap on the cell acts on the victim: a scene slot, 1000 the player, 2000
// strikes and re-arms it.
void spring_trap(int victim, int x, int y);
// 1 when the victim gets free of the trap (thing index) it stands in; the
// player always does.
int escape_trap(int thing_index, int victim);

}  // namespace ndv
