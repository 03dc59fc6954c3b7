#include "ndv/items/survival.h"

namespace ndv {

// Stand-in: the survival menu gathers twigs and firewood, makes a shelter or a fire; until then nothing is offered.
void survival_menu() {}
// Stand-in: berries, mushrooms and roots of the season are gathered around; until then nothing is found.
void forage() {}
// Stand-in: a tree or a cliff beside the player is climbed to look far around; until then nothing is climbed.
void climb_command() {}

}  // namespace ndv
