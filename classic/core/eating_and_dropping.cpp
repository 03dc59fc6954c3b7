// Eating and dropping.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void eat_cmd() { not_available_yet(); }
void drop_item_cmd() { not_available_yet(); }

}  // namespace classic
