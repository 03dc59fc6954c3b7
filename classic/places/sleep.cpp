// Sleeping.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero sleeps until rested or woken, healing as the hours pass.
void sleep_hero() { not_available_yet(); }

}  // namespace classic
