// Picking things up, shops and theft.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void pick_up_cmd(int) { not_available_yet(); }

}  // namespace classic
