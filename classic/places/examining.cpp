// Examining creatures and the hero`s own things.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void examine_target_creature() { not_available_yet(); }
void examine_own_items() { not_available_yet(); }

}  // namespace classic
