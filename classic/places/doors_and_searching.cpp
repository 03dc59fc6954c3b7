// Doors, barrels, kicking and searching.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void kick_cmd() { not_available_yet(); }
void search_cmd() { not_available_yet(); }
void open_cmd() { not_available_yet(); }
void close_cmd() { not_available_yet(); }

}  // namespace classic
