// Sleeping.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void sleep_hero() { not_available_yet(); }

}  // namespace classic
