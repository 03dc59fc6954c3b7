// The player's fifty skills: checks that teach by use, levels, rewards; and a
// creature's familiarity with a weapon group.
#pragma once
#include <string_view>

namespace ndv {

// A skill roll (0 fumble, 1 failure, 2 success, 3 critical success) against the
// level of the skill with exactly that name plus the bonus; counts the use and
// the success and may raise the level by one.
int skill_check(int difficulty, std::string_view skill_name, int bonus);
// What skill_level answers when no skill's name contains the text.
constexpr int kSkillNotFound = 1000;
// The level of the first skill whose name contains the text; kSkillNotFound
// when none does.
int skill_level(std::string_view text);
// Every skill with exactly that name gains 20 levels while below 80.
void raise_skill(std::string_view skill_name);
// The creature's familiarity with the weapon's group (its second text); a new
// group takes the first free of the creature's four, else 30.
int weapon_familiarity(int creature, int weapon_id);

}  // namespace ndv
