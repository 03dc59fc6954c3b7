// The names of the hero's race, class and level title, and each class's
// experience factor (the next level comes at level x factor).
#pragma once
#include <array>
#include <string>

namespace classic {

// The hero's races and classes, as the hero record keeps them (1..6).
namespace herorace {
inline constexpr int kHuman = 1, kHalfOrc = 2, kElf = 3, kHalfling = 4, kDwarf = 5, kHalfTroll = 6;
inline constexpr int kFirst = kHuman, kLast = kHalfTroll;
}  // namespace herorace
namespace heroclass {
inline constexpr int kWarrior = 1, kPriest = 2, kMage = 3, kRogue = 4, kCleric = 5, kHunter = 6;
inline constexpr int kFirst = kWarrior, kLast = kHunter;
}  // namespace heroclass

inline constexpr std::array<const char*, 7> kRaceNames = {"", "Human", "Half-Orc", "Elf", "Halfling", "Dwarf",
                                                          "Half-Troll"};
inline constexpr std::array<const char*, 7> kClassNames = {"", "Warrior", "Priest", "Mage", "Rogue", "Cleric",
                                                           "Hunter"};
inline constexpr std::array<const char*, 17> kLevelTitles = {
    "",           "Practicer",  "Amateur",    "Novice",     "Medium",    "1st Teacher",
    "2nd Teacher", "3rd Teacher", "1st Master", "2nd Master", "3rd Master", "Amazing",
    "Excellent",  "1st Superb", "2nd Superb", "3rd Superb", "Perfect"};
inline constexpr std::array<int, 7> kClassExperienceFactor = {300, 300, 315, 315, 265, 245, 245};

inline std::string race_name(int r) {
  return r >= herorace::kFirst && r <= herorace::kLast ? kRaceNames[size_t(r)] : "";
}
inline std::string class_name(int c) {
  return c >= heroclass::kFirst && c <= heroclass::kLast ? kClassNames[size_t(c)] : "";
}
inline std::string level_title(int level) { return level >= 1 && level <= 16 ? kLevelTitles[size_t(level)] : ""; }
// The save of a hero of this name: its letters and digits, upper case, at
// most eight, and ".NVS".
inline std::string save_name_of(const std::string& hero_name) {
  std::string name;
  for (char c : hero_name) {
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    if (name.size() < 8 && ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) name += c;
  }
  return (name.empty() ? "HERO" : name) + ".NVS";
}
inline int class_factor(int c) {
  return c >= heroclass::kFirst && c <= heroclass::kLast ? kClassExperienceFactor[size_t(c)] : 300;
}

}  // namespace classic
