// Applying tools and keys.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero applies a chosen tool or key to something in a direction.
void apply_tool_cmd() { not_available_yet(); }

}  // namespace classic
