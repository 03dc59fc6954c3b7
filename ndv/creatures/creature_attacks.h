// The creatures' side of a fight: a creature's choice of blow against the
// player, one blow of a creature at the player or at another creature, the
// damage a creature takes from any blow, bystanders joining in, and a creature's
// act in its fight with another creature.
#pragma once
#include <cstdint>

namespace ndv {

// "No natural attack" from natural_attack.
constexpr int kNoNaturalAttack = 1000;

// One attack decision of a creature in attack mode against the player.
void CreatureAttack(int slot);
// One blow: attack is the weapon's id when armed is 1, else the natural attack
// 0..2; target is kPlayerTarget (1000) or a scene slot.
void CreatureHit(int attacker, int attack, int armed, int target);
// A blow of a blow kind 0..3 with its damage on a scene creature's body part.
void damage_creature(int slot, int blow_kind, int part, int damage);
// Bystanders turn on a creature that attacks the player.
void defenders_join_fight(int aggressor);
// One act of a creature fighting another creature.
void creature_fights_target(int slot);
// One of the creature's named natural attacks at random; kNoNaturalAttack when none.
int natural_attack(int slot);
// The first carried weapon that is neither an arrow nor a bow; 0 when none.
int32_t creature_melee_weapon(int slot);
// Every carried slot holding the id gives up one; an emptied slot is cleared.
void take_one_carried(int slot, int32_t id);
// 1 when the creature took up a weapon now.
int creature_wields_weapon(int slot);
// The blow kind of a natural damage kind 0..6.
int natural_blow_kind(int damage_kind);
// The aspect (0 blunt, 1 edge, 2 point) an armed creature or a missile strikes
// with, drawn among those object_store.current_object has; blunt for a thing without any.
int draw_weapon_aspect();

}  // namespace ndv
