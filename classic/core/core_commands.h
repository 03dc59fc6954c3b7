// The game-core commands and calls that the turn loop reaches, each defined in
// the file of its own subject.
#pragma once

namespace classic {

// per_turn_update.cpp
void turn_update();
// creature_turns.cpp
void run_creatures();
// magic_commands.cpp
void drink_potion();
void cast_spell();
void read_scroll();
void use_wand();
void use_staff();
// Ends effect entry `entry` (1..100) of the hero.
void end_magic_effect(int entry);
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
// extended_menu.cpp
void extended_menu();
void show_credits();
// level_exits.cpp
void use_exit();

}  // namespace classic
