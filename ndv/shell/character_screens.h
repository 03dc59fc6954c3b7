// The character's profile and skills screens.
#pragma once

namespace ndv {

// The drawn backgrounds of the two screens, kept as "PROFILE.SCR" and
// "SKILLS.SCR" by the screen-cache builder.
void draw_profile_background();
void draw_skills_background();


// The profile screen with its menu, until Escape or a skill or ritual is used.
void character_screens();
// Uses the skill whose hot key is 'a' + index (0..23).
void skill_by_hot_key(int index);
// The list of the areas the character knows.
void show_known_areas();
}  // namespace ndv
