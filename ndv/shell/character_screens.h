// The character's profile and skills screens, and the map of known areas.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/base/shell_calls.h"

namespace ndv {

// The skills in their three columns (lore and craft, physical, combat), each
// in slot order, and the hot key of every slot ('.' for none); rebuilt by
// every list_skills.
struct SkillColumns {
  std::array<std::vector<int>, 3> column;
  std::array<char, 60> hot_keys{};
  // The skills list's background, taken at (120, 100) of the skills screen.
  int background = 0;
};
extern SkillColumns skill_columns;

// The drawn backgrounds of the two screens, kept as "PROFILE.SCR" and
// "SKILLS.SCR" by the screen-cache builder.
void draw_profile_background();
void draw_skills_background();

// What the profile page does beside showing the player.
enum class ProfileMode {
  kShow,                // returns 0
  kAskAttributesTaken,  // asks whether the rolled attributes are taken: 1 for yes, 0 for no
};
int show_profile(ProfileMode mode);
// The entries of the profile's menu bar: 100 + the chosen one, 127 on Escape.
int profile_menu_bar();
// A label and its value's bar out of 18.
void draw_attribute_line(int x, int y, const char* label, int value);
// A sunken field of 42 x 9 with a bar of value / maximum of its 40 pixels.
void draw_value_bar(int x, int y, int value, int maximum);
// Builds the columns and the hot keys: lore and craft first, then physical,
// then combat, 'a'.. 'z' and on with 'A'..
void build_skill_columns();
// The slot whose hot key the character is, or -1.
int skill_of_hot_key(int key);
// Builds the columns and, unless mode is kSkillPageColumnsOnly, draws them
// (kSkillPageSpendPoint over what is on the screen). kNoSkillChosen for
// kSkillPageShow and kSkillPageShowPoints, which only draw, else 0.
int list_skills(int mode);
void draw_skill_line(int x, int y, int slot);
// The skill's line of "SKILL.DSC", "Description unknown" when it has none,
// empty without the file.
std::string skill_description(int slot);
void show_skill_description(int slot);
// The skills page (a SkillPageMode): kSkillPageShow and kSkillPageShowPoints
// only draw it (kNoSkillChosen); kSkillPageUse and kSkillPageSpendPoint choose
// a skill and return its slot, or kNoSkillChosen on Escape.
int choose_skill(int mode);

// The profile screen with its menu, until Escape or a skill or ritual is used.
void character_screens();
// Uses the skill whose hot key is 'a' + index (0..23).
void skill_by_hot_key(int index);
// Every attribute below 18 grows by one.
void raise_attributes();
// The map of the explored cells of every world sheet, with the villages,
// caves, settlements, traps and shelters known and the player's place.
void show_known_areas();

}  // namespace ndv
