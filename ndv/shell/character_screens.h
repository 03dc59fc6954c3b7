// The character's profile and skills screens.
#pragma once

namespace ndv {

// The drawn backgrounds of the two screens, kept as "PROFILE.SCR" and
// "SKILLS.SCR" by the screen-cache builder.
void draw_profile_background();
void draw_skills_background();

}  // namespace ndv
