// Setting traps and digging trap pits: the player's side of the traps, kept
// apart from their springing, which the movement and the creatures call.
#pragma once

namespace ndv {

// The trap of the row is set on a neighbouring cell.
void set_trap(int row);
// A pit is dug on an open neighbouring cell, or an old one filled.
void dig_pit();

}  // namespace ndv
