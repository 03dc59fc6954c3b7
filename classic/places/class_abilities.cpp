// The special abilities of each class.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero uses one of the special abilities of his class.
void special_abilities() { not_available_yet(); }

}  // namespace classic
