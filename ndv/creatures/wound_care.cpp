#include "ndv/creatures/wound_care.h"

namespace ndv {

// Stand-in: once a day every wound heals or festers by its care, the
// character's endurance and the medicine applied to it.
void daily_wound_update() {}


// Stand-in: the wounds are listed and the chosen one tended with what the pack holds; until then nothing is tended.
void choose_wound() {}

}  // namespace ndv
