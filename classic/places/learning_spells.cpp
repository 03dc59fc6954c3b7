// Learning spells into memory.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void learn_spells() { not_available_yet(); }

}  // namespace classic
