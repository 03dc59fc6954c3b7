// The names of the hero's race, class and level title, and each class's
// experience factor (the next level comes at level x factor).
#pragma once
#include <array>
#include <string>

namespace classic {

inline constexpr std::array<const char*, 7> kRaceNames = {"", "Human", "Half-Orc", "Elf", "Halfling", "Dwarf",
                                                          "Half-Troll"};
inline constexpr std::array<const char*, 7> kClassNames = {"", "Warrior", "Priest", "Mage", "Rogue", "Cleric",
                                                           "Hunter"};
inline constexpr std::array<const char*, 17> kLevelTitles = {
    "",           "Practicer",  "Amateur",    "Novice",     "Medium",    "1st Teacher",
    "2nd Teacher", "3rd Teacher", "1st Master", "2nd Master", "3rd Master", "Amazing",
    "Excellent",  "1st Superb", "2nd Superb", "3rd Superb", "Perfect"};
inline constexpr std::array<int, 7> kClassExperienceFactor = {300, 300, 315, 315, 265, 245, 245};

inline std::string race_name(int race) { return race >= 1 && race <= 6 ? kRaceNames[size_t(race)] : ""; }
inline std::string class_name(int c) { return c >= 1 && c <= 6 ? kClassNames[size_t(c)] : ""; }
inline std::string level_title(int level) { return level >= 1 && level <= 16 ? kLevelTitles[size_t(level)] : ""; }
inline int class_factor(int c) { return c >= 1 && c <= 6 ? kClassExperienceFactor[size_t(c)] : 300; }

}  // namespace classic
