// Floor traps, rockslides and bogholes.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the trap of that sort springs on the hero: pits, darts, slabs, gas and the like.
void trigger_floor_trap(int slot, int kind) {
  (void)slot;
  (void)kind;  // the traps are harmless yet
}

// Stand-in: a rockslide from the mountains beside the hero hurts him.
void start_rockslide() {
  // The mountains hold still for now.
}

// Stand-in: the bog swallows the hero, who must struggle out of it.
void start_boghole() {
  // The bog does not swallow anyone yet.
}

}  // namespace classic
