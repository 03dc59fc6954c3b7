#include "ndv/shell/character_screens.h"

#include "ndv/interface/widgets.h"

namespace ndv {

// Stand-in: the character profile screen's own picture with its frames and
// labels.
void draw_profile_background() { draw_window(0, 0, 799, 599, "CHARACTER PROFILE"); }
// Stand-in: the skills screen's own picture with its columns and key help.
void draw_skills_background() { draw_window(0, 0, 799, 599, "SKILLS"); }


// Stand-in: the profile page with its menu of the skills, rituals, wounds and armour pages; until then nothing is shown.
void character_screens() {}

// Stand-in: the skill of the hot key is used as from the skills menu; until then nothing happens.
void skill_by_hot_key(int) {}

// Stand-in: the areas the character has been to, listed on a page of their own; until then nothing is shown.
void show_known_areas() {}

}  // namespace ndv
