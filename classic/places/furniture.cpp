// Furniture: tables, beds and stools, moving them and what hides under them.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void move_furniture() { not_available_yet(); }

// Climbing down undoes what climbing up gave.
void jump_from_table() {
  hero.skill_short = uint8_t(hero.skill_short - 2);
  hero.skill_defending = uint8_t(hero.skill_defending - 2);
  put_message("You jump down from the table.", true);
}

void check_under_furniture(const std::string&) {
  // Nothing hides under the furniture yet.
}

void grab_container() { not_available_yet(); }

}  // namespace classic
