// Floor traps, rockslides and bogholes.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: a rockslide from the mountains beside the hero hurts him.
void start_rockslide() {
  // The mountains hold still for now.
}

// Stand-in: the bog swallows the hero, who must struggle out of it.
void start_boghole() {
  // The bog does not swallow anyone yet.
}

}  // namespace classic
