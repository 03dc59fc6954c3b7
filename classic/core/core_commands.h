// The core's commands and calls that the key table, the turn loop and the
// places reach, each defined in the file of its own subject.
#pragma once

namespace classic {

// creature_turns.cpp
void run_creatures();
// inventory.cpp
void inventory_cmd();
void equipment_cmd();
void wear_wield_menu();
void take_off_menu();
// eating_and_dropping.cpp
void eat_cmd();
// Eats creature n's corpse, limb by limb.
void eat_corpse(int n);
void drop_item_cmd();
// hero_attacks.cpp
void melee_attack_cmd(int hand);
void missile_attack_cmd();
// death_and_scores.cpp (the score file in death_and_scores.h)
[[noreturn]] void death_sequence();

}  // namespace classic
