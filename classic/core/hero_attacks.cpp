// The hero`s attacks: melee and missiles.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void melee_attack_cmd(int) { not_available_yet(); }
void missile_attack_cmd() { not_available_yet(); }

}  // namespace classic
