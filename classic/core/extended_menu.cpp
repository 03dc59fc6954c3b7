// The extended command menu and the credits.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void extended_menu() { not_available_yet(); }
void show_credits() { not_available_yet(); }

}  // namespace classic
