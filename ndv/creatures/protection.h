// Equipment queries that combat and several crafts share: what an item covers
// and how well it protects, the protection of the player's and a creature's
// body parts, wear of armour, the wielding hands and word-list matching.
#pragma once
#include "ndv/base/word_list.h"

namespace ndv {

// Damage kinds, the index of every protection lookup.
enum DamageKind : int {
  kDamageBlunt = 0, kDamageCrushing, kDamageEdge, kDamageTearing, kDamagePoint,
  kDamageBurning, kDamageFreezing,
};
// item_protection's kind for the average of all six protection bytes.
constexpr int kAverageProtection = 1000;

// Queries on object_store.current_object.
int item_covers_part(int part);
int item_protection(int kind);

// Summed protection of the player's worn garments on a body part.
int worn_protection(int part, int kind);
// A creature's hide on a part (nothing for the eye).
int natural_protection(int slot, int part, int kind);
// Its hide plus the worn items that cover the part.
int creature_protection(int slot, int part, int kind);
// Wear of the player's worn items on a part after a blow got through; an item
// worn down breaks apart and leaves the pack.
void wear_armour(int part);

// The inventory row wielded in hand 1 or 2, kNoRow (1000) when none.
int Wielding(int hand);
// 1 when hand 1's weapon group is in the word list or the list is in its name,
// or hand 2's group is in the list; 2 when the list is in hand 2's name; else 0.
int preferred_weapon(const char* word_list);

}  // namespace ndv
