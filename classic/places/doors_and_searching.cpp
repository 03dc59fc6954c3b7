// Doors, barrels, kicking and searching.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero kicks in a direction: doors, barrels and creatures may give way.
void kick_cmd() { not_available_yet(); }
// Stand-in: the hero searches around him for hidden doors, traps and things.
void search_cmd() { not_available_yet(); }
// Stand-in: the hero opens a door or a barrel in a direction, or finds it locked.
void open_cmd() { not_available_yet(); }
// Stand-in: the hero closes a door in a direction.
void close_cmd() { not_available_yet(); }

}  // namespace classic
