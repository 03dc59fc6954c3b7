// The character's profile and skills screens.
#pragma once

namespace ndv {

// The drawn backgrounds of the two screens, kept as "PROFILE.SCR" and
// "SKILLS.SCR" by the screen-cache builder.
void draw_profile_background();
void draw_skills_background();


// The profile page; mode 11 also asks whether the rolled attributes are taken
// and returns 1 for yes, 0 for no (mode 0 returns 0).
int show_profile(int mode);
// The skills page: mode 0 and 2 only draw it (1000); 1 and 3 choose a skill
// and return its slot, or 1000 on Escape.
int choose_skill(int mode);

// The profile screen with its menu, until Escape or a skill or ritual is used.
void character_screens();
// Uses the skill whose hot key is 'a' + index (0..23).
void skill_by_hot_key(int index);
// Every attribute below 18 grows by one.
void raise_attributes();
// The list of the areas the character knows.
void show_known_areas();
}  // namespace ndv
