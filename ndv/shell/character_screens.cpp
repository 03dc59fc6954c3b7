#include "ndv/shell/character_screens.h"

#include "ndv/interface/widgets.h"

namespace ndv {

// The screens' own pictures come with the screens; until then a plain window.
void draw_profile_background() { draw_window(0, 0, 799, 599, "CHARACTER PROFILE"); }
void draw_skills_background() { draw_window(0, 0, 799, 599, "SKILLS"); }

}  // namespace ndv
