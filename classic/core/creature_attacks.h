// A hostile creature's attack turn: robbers' demands, flight when badly hurt,
// weapons picked up, missiles shot and thrown, blows in hand and the natural
// attacks, against the hero's defence, armour and magic.
#pragma once
#include <string>

namespace classic {

// One attack turn of the creature in that map-stuff slot (kind 4 only).
void creature_fight_turn(int slot);
// The attacker (its cell in the step test's target pair) shoots or throws the
// weapon at the hero. False when it could not shoot; true when it shot from
// inside the lit room.
bool creature_ranged_attack(int weapon);
// The creature takes the first weapon lying under it.
void creature_picks_up_weapon(int slot);

}  // namespace classic
