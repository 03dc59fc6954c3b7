// The one way creatures are hurt and the one way they react to being disturbed:
// the style's damage, the alarm in shops, zombies, death with corpse and drops,
// cut limbs, and provocation.
#pragma once

namespace classic {

void wound_creature(int damage, int creature);
void provoke_creature(int creature);

}  // namespace classic
