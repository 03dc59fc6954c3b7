// The player's wounds: bleeding every turn, new wounds and falls.
#pragma once
#include <string>

namespace ndv {

// One turn of bleeding of the player's wounds.
void Bleeding_Check();
// Takes `count` units of the creature's item slot away from it.
void take_from_creature(int slot, int item_slot, int count);
// A new wound in the player's wound table; returns its slot.
int add_player_wound(int injury, int body_part, int severity, int bleeding, int kind);
// The player lies down (posture 1) and the panel shows it.
void lie_down();
// A standing player falls: ":You fall down." and he lies.
void player_falls();
// The command "Rise on your feet".
void stand_up();
// 1 when a creature next to the player is attacking him.
int hostile_creature_adjacent();


// The creature of the scene slot dies and leaves its carcass.
void creature_dies(int slot);
// The player falls from a height: hurt by the damage in a random body part.
void fall_damage(int damage);
// A blow of a blow kind on the player's body part with the damage and damage
// kind: protection, the wound, its notes and what follows.
void player_hit(int blow_kind, int body_part, int damage, int damage_kind);

}  // namespace ndv
