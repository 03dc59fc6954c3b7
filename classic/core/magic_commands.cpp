// Potions, spells, scrolls, wands and staffs, and the end of timed effects.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero drinks a chosen potion and its magic effect is applied.
void drink_potion() { not_available_yet(); }
// Stand-in: the hero casts a spell from memory and its magic effect is applied.
void cast_spell() { not_available_yet(); }
// Stand-in: the hero reads a chosen scroll and its magic effect is applied.
void read_scroll() { not_available_yet(); }
// Stand-in: the hero spends a charge of a chosen wand and its magic effect is applied.
void use_wand() { not_available_yet(); }
// Stand-in: the hero spends a charge of a chosen staff and its magic effect is applied.
void use_staff() { not_available_yet(); }

// Stand-in: each effect ends with its own message and undoes what it did to the hero.
void end_magic_effect(int entry) {
  put_message("Something is happening... ", true);
  hero.effects[size_t(entry)] = 0;
  hero.effect_turns[size_t(entry)] = 0;
}

}  // namespace classic
