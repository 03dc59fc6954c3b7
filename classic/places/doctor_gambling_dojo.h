// The doctor, the gambling house and the weapon dojo: the sums their services
// reckon with (the services themselves are declared in places.h).
#pragma once

namespace classic {

// Healing `points` costs param3 for every 8 of them, halves rounding up.
long doctor_heal_cost(int points, int gold_per_8);
// The playmarks `gold` buys at `gold_per_mark` each: rounded, at least 1.
long playmarks_for(long gold, int gold_per_mark);
// The slots' factor of three reels 1..8 (0 loses).
int slot_factor(int a, int b, int c);
// The winnings of `playmarks` at a factor.
long slot_winnings(int factor, long playmarks);
// A practice's gain to a weapon value: n quarters rounded (halves up), the value staying at most 25.
int practice_gain(int n, int value);

}  // namespace classic
