// Floor traps, rockslides and bogholes.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void start_rockslide() {
  // The mountains hold still for now.
}

void start_boghole() {
  // The bog does not swallow anyone yet.
}

}  // namespace classic
