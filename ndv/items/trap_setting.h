// Making, setting, covering and improving traps and digging trap pits: the
// player's side of the traps, kept apart from their springing, which the
// movement and the creatures call.
#pragma once

namespace ndv {

// The trap menu of the Make command: cover or improve a trap, the word on
// baits, or a trap made.
void trap_menu();
// Mode 0 covers the trap with twigs and moss, mode 1 puts sharp poles into a
// plain pit.
void improve_trap(int mode);
// The trap of the row is set on a neighbouring cell.
void set_trap(int row);
// A pit is dug on an open neighbouring cell, or an old one filled.
void dig_pit();

}  // namespace ndv
