// What one blow does to the weapons: the posture modifiers, the strength behind
// a blow, the wear and the magic charge of the player's weapon.
#pragma once
#include <string>

#include "ndv/creatures/combat_state.h"

namespace ndv {

// A target lying or in shock is easier to hit (20), and a defender facing an
// attacker lying or in shock defends better by as much.
int posture_modifier(int posture);
// Three quarters of the value (truncated) for a strength below 8.
int strength_adjust(int strength, int value);
// One charge of the weapon's extra strength is spent.
void spend_weapon_charge(int row);
// One use of the weapon of the inventory row wears it; worn below a fifth of
// its weight it breaks and leaves the pack.
void wear_player_weapon(int row);

}  // namespace ndv
