// Potions, spells, scrolls, wands and staffs, and the end of timed effects.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void drink_potion() { not_available_yet(); }
void cast_spell() { not_available_yet(); }
void read_scroll() { not_available_yet(); }
void use_wand() { not_available_yet(); }
void use_staff() { not_available_yet(); }

void end_magic_effect(int entry) {
  put_message("Something is happening... ", true);
  hero.effects[size_t(entry)] = 0;
  hero.effect_turns[size_t(entry)] = 0;
}

}  // namespace classic
