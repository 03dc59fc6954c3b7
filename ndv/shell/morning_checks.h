// The daily checks, from 8 o'clock once a day: the course's daily events, the
// weather's chance of change, spoiling food, starvation, the wounds' day and the
// companions' meals.
#pragma once

namespace ndv {

struct Creature;

void morning_checks();
// A companion's days in the morning: its days left drop by one, and it comes
// to talk in its last four days or when it found no food. One that joined
// with no days at all (at a word, with no bargain) comes at its first
// morning, to leave; a spouse stays for good.
bool companion_comes_to_talk(Creature& companion, bool ate);

}  // namespace ndv
