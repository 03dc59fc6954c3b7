// The daily checks, from 8 o'clock once a day: the course's daily events, the
// weather's chance of change, spoiling food, starvation, the wounds' day and the
// companions' meals.
#pragma once

namespace ndv {

struct Creature;

void morning_checks();
// The morning of the day a game is started or loaded on: before 8 o'clock it
// is still to come, at 8 or after it counts as past, so that a save played a
// day a sitting has every morning once and none twice.
void settle_morning_at_start();
// A companion's days in the morning: its days left drop by one, and it comes
// to talk in its last four days or when it found no food. One that joined
// with no days at all (at a word, with no bargain) comes at its first
// morning, to leave; a spouse stays for good.
bool companion_comes_to_talk(Creature& companion, bool ate);

}  // namespace ndv
