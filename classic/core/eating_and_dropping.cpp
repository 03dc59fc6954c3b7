// Eating and dropping.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero eats a chosen food, which eases his hunger over a few turns and may do more.
void eat_cmd() { not_available_yet(); }
// Stand-in: the hero drops a chosen carried thing onto his cell, into the level's map stuff.
void drop_item_cmd() { not_available_yet(); }

}  // namespace classic
