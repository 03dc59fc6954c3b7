// The hero's active magic effects: 100 entries of an effect number and an
// 8-bit counter of turns left, kept in the hero record.
#pragma once
#include <array>
#include <string>

#include "classic/core/hero_record.h"

namespace classic {

inline constexpr std::array<const char*, 60> kEffectNames = {
    "",
    "Gain Ability",  "Healing",          "Total Death",     "Sleep",          "Make Wall",
    "Invisibility",  "Poison",           "Un-arm Creature", "Lose Magical Item", "Teleport",
    "Treasure Map",  "Create Water",     "Un-materiality",  "Magic Missile",  "Weakness",
    "Detect Creatures", "Detect Magic",  "Fireball",        "Identify Weapon", "Remove Curse",
    "Detect Traps",  "Explosion",        "Light",           "Increase Speed", "Decreace Speed",
    "Remove Poison", "Magical Shield",   "Confuse Monster", "Knock",          "Lock Door",
    "Fire",          "Refine food",      "Alarm",           "Food",           "Visio",
    "Spike Storm",   "Fear",             "Reverse Control", "Mocsery",        "Identify Alignment",
    "Raise Dead",    "Tame Creature",    "Confusion",       "Resist Fire",    "Booze",
    "Water",         "Greasy Fingers",   "Vomiting",        "Rumor",          "Hiccup",
    "Beer",          "Groin louse",      "Sleep",           "Find Target",    "Enchant Weapon",
    "Enchant Armor", "Destroy Armor",    "Levitation",      "Enchant Snake"};

inline std::string effect_name(int effect) {
  return effect >= 1 && effect <= 59 ? kEffectNames[size_t(effect)] : "";
}

bool hero_has_effect(const HeroRecord& h, int effect);
void add_hero_effect(HeroRecord& h, int effect, int turns);
void remove_hero_effect(HeroRecord& h, int effect);

// The same on the hero being played.
bool hero_has_effect(int effect);
void add_hero_effect(int effect, int turns);
void remove_hero_effect(int effect);

}  // namespace classic
