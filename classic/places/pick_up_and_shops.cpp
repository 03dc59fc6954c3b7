// Picking things up, shops and theft.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero picks up things here or in a direction, buying them in a shop or stealing them.
void pick_up_cmd(int) { not_available_yet(); }

}  // namespace classic
