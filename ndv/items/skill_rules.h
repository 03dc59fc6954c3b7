// The skills a new character learns and the attributes each skill's aptitude
// is reckoned from. Plain data: character creation reads it, and so does the
// data tool that checks the skills' descriptions.
#pragma once

namespace ndv::skill_rules {

// The attributes a skill's aptitude is reckoned from.
enum Attribute { STR, AGI, DEX, END, SMELL, TOUCH, WILL, EYE, INT, HEAR };

struct SkillRule {
  const char* name;
  Attribute a, b, c;
  int factor;
};

// DODGE counts AGILITY five times: its aptitude is 5 x AGILITY / 3.
inline constexpr SkillRule kSkillRules[] = {
    {"DODGE", AGI, AGI, AGI, 3},           {"AGRICULTURE", STR, END, WILL, 2},
    {"SHIELD", STR, AGI, DEX, 3},          {"DAGGER", DEX, DEX, TOUCH, 3},
    {"SWORD", STR, DEX, DEX, 3},           {"CLUB", STR, STR, DEX, 4},
    {"AXE", STR, DEX, EYE, 2},             {"FLAIL", STR, DEX, TOUCH, 1},
    {"SPEAR", STR, DEX, DEX, 3},           {"BOW", STR, DEX, EYE, 2},
    {"CROSSBOW", DEX, EYE, TOUCH, 3},      {"UNARMED", STR, DEX, AGI, 3},
    {"PHYSICIAN", TOUCH, TOUCH, INT, 1},   {"CLIMBING", STR, DEX, AGI, 4},
    {"COOKERY", SMELL, SMELL, TOUCH, 3},   {"RITUAL", WILL, HEAR, INT, 1},
    {"SKIING", STR, DEX, AGI, 2},          {"SURVIVAL", STR, DEX, INT, 2},
    {"TIMBERCRAFT", STR, DEX, AGI, 1},     {"SWIMMING", STR, END, AGI, 1},
    {"FISHING", DEX, TOUCH, WILL, 2},      {"WEATHERLORE", EYE, SMELL, TOUCH, 2},
    {"FORAGING", EYE, SMELL, INT, 2},      {"HIDEWORKING", DEX, SMELL, TOUCH, 1},
    {"TRACKING", EYE, HEAR, SMELL, 1},     {"WOODCARVING", DEX, TOUCH, WILL, 1},
};

}  // namespace ndv::skill_rules
