// The per-turn update. For now a turn only counts and clears the one-turn flags.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: each turn also runs the clock, hunger, light, the hero's conditions, traps and markers underfoot, resting,
// learning and the dressing and eating countdowns.
void turn_update() {
  ++game.turn_count;
  game.multi_turn_action = false;
  game.trap_sprung = false;
  game.marker_underfoot = false;  // nobody reads the markers out yet
}

}  // namespace classic
