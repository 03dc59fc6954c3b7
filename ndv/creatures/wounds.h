// Wounds, bleeding and falls: the player's wound table, blows that reach the
// player, bleeding each turn, severed limbs, falls, posture and the balance and
// grip checks; for creatures their condition, falls and death.
#pragma once
#include <cstdint>

namespace ndv {

// A new wound (damage kind 0..6 or an illness or poisoning kind 10 and up);
// returns its slot 1..18.
int add_player_wound(int injury, int body_part, int severity, int bleeding, int kind);
// A blow of a blow kind (0..3) against the player's body part.
void player_hit(int blow_kind, int part, int damage, int damage_kind);
// One turn of bleeding of the player's wounds.
void Bleeding_Check();
// The part on that side is gone, and its wounds with it.
void severed_limb(int part, int side);
// A fall of the player; one unit is a third of a metre.
void fall_damage(int units);
// The player lies down (posture 1) and the panel shows it.
void lie_down();
// A standing player falls: ":You fall down." and he lies.
void player_falls();
// The command "Rise on your feet".
void stand_up();
// The weapon of hand 2, else of hand 1, falls on the player's cell.
void player_drops_weapon();
void player_balance_check(int dice);
void player_grip_check(int dice);
// 1 when a creature next to the player is attacking him.
int hostile_creature_adjacent();
// The id of the creature next to the player that attacks him, 0 for none
// (also when one next to him flies or is up a tree).
int adjacent_attacker();

// The creature's condition penalty, the modifier of its skill rolls.
int creature_penalty(int slot);
// What the creature's movement is measured by: twice, flying four times, its
// speed less its penalty.
int creature_move_score(int slot);
void creature_falls(int slot);
void creature_drops_weapon(int slot);
void creature_balance_check(int slot, int dice);
void creature_grip_check(int slot, int dice);
// The creature of the scene slot dies and leaves its carcass.
void creature_dies(int slot);

}  // namespace ndv
