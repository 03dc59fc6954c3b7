// The one way creatures are hurt and the one way they react to being disturbed:
// the style's damage, the alarm in shops, zombies, death with corpse and drops,
// cut limbs, and provocation.
#pragma once

namespace classic {

// A creature already dead (or gone from the level) takes no further wound and
// is provoked no more.
void wound_creature(int damage, int creature);
void provoke_creature(int creature);
// Whether the creature's record on the level is a corpse or gone, with no live
// record of it left: it died (or left) and is no one to hurt or to answer.
bool creature_is_dead(int creature);

}  // namespace classic
