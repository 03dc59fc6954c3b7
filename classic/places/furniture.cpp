// Furniture: tables, beds and stools, moving them and what hides under them.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero pushes a piece of furniture in a direction.
void move_furniture() { not_available_yet(); }

// Climbing down undoes what climbing up gave.
void jump_from_table() {
  hero.skill_short = uint8_t(hero.skill_short - 2);
  hero.skill_defending = uint8_t(hero.skill_defending - 2);
  put_message("You jump down from the table.", true);
}

// Stand-in: what lies under a bed or a stool is found or springs on the hero.
void check_under_furniture(const std::string&) {
  // Nothing hides under the furniture yet.
}

// Stand-in: the hero takes things out of a container beside him.
void grab_container() { not_available_yet(); }

// Stand-in: the lever beside the hero opens a door, a stair or a hidden thing linked to it, once.
void pull_lever() { not_available_yet(); }

}  // namespace classic
