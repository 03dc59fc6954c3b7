// The creatures' turn.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the creatures near the hero take their turns: they wander, chase or flee, attack the hero, and meet him as
// beggars, traders or foes.
void run_creatures() {
  // The creatures of the land keep still for now.
}

}  // namespace classic
