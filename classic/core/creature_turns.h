// The creatures' turn: every creature near the hero gets one to three actions,
// and each action runs the fixed chain of what a creature may do.
#pragma once

namespace classic {

// One action of the kind-4 creature in that slot; expects its record in the
// buffer and the slot's copy in the work record.
void creature_action(int slot);
// One flight step; a creature that left the level leaves its slot removed.
void flee_step(int slot);

}  // namespace classic
