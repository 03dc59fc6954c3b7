// The hero`s attacks: melee and missiles.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero strikes a creature beside him with the weapon in that hand, and the blow is told, wounds, provokes
// or kills.
void melee_attack_cmd(int) { not_available_yet(); }
// Stand-in: the hero throws or shoots at a chosen creature, and the missile is told, wounds, provokes or kills.
void missile_attack_cmd() { not_available_yet(); }

}  // namespace classic
