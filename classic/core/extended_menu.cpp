// The extended command menu and the credits.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: a window of the rarer commands, one letter each: talk, naming an item, music, the pocket watch, seppuku,
// riding, tying and leaving a horse, and pulling a lever.
void extended_menu() { not_available_yet(); }
// Stand-in: shows the pages of the game's credits.
void show_credits() { not_available_yet(); }

}  // namespace classic
