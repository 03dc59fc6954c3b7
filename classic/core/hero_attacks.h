// The hero's attacks: the melee blow in five styles, arrows and thrown weapons,
// the hundred sentences that tell them, and the small dice tests other rules share.
#pragma once
#include <string>

namespace classic {

// The blow's resolution: kind 1 melee, other kinds missiles. The damage, 0 none.
int hero_attack(int kind, int weapon, int creature);
// One sentence of the current attack style; a miss may hold "@" for the
// creature, a hit is followed by its name.
std::string miss_sentence();
std::string hit_sentence();
// value >= a d18. The first check of a command reseeds from the clock; later
// checks of the same command are fresh draws.
bool d18_check(int value);
// False when b >= a; else 1 + random 0..b-1 below random 0..a-b.
bool chance_roll(int a, int b);
// The hero's maximum hit points against the hit points of the creature in the buffer.
bool hit_point_contest(int creature);

}  // namespace classic
