// Examining creatures and the hero`s own things.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero studies a chosen creature and learns what it is and how it fares.
void examine_target_creature() { not_available_yet(); }
// Stand-in: the hero examines one of his items and learns what it is.
void examine_own_items() { not_available_yet(); }

}  // namespace classic
