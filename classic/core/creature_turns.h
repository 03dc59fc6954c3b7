// The creatures' turn: every creature near the hero gets one to three actions,
// and each action runs the fixed chain of what a creature may do.
#pragma once

namespace classic {

// One action of the kind-4 creature in that slot; expects its record in the
// buffer and the slot's copy in the work record. `glyph_shown`: the screen
// showed its glyph as its action began (outdoors the action's first redraw
// wipes it before the creature looks at the hero).
void creature_action(int slot, bool glyph_shown);
// One flight step; a creature that left the level leaves its slot removed.
void flee_step(int slot);

}  // namespace classic
