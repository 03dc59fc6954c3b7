// The rows of the object catalogue other than garments and weapons, and the
// weapon families that cut the weapon table into templates. Data only; the
// catalogue builder reads it, and so do the data tools (catalogue_names.h).
#pragma once
#include <array>
#include <cstdint>

#include "ndv/items/object_record.h"

namespace ndv::catalogue_table {

// The valuables, templates 11..13; the first is also record 0. Their values are
// drawn when the catalogue is made.
constexpr std::array<const char*, 3> kValuables = {"Necklace", "Bracelet", "Anklet"};
constexpr int kFirstValuableTemplate = 11;
constexpr uint8_t kValuableGlyph = 119, kValuableQuality = 5;
constexpr float kValuableWeight = 1.0f;

struct DrinkRow {
  int id;
  const char* name;
  int type, glyph;
  float value, weight, full;
  int quality;
};
constexpr std::array<DrinkRow, 11> kDrinks = {{
    {10, "Wooden tub of water", 99, 156, 18, 8, 8, 4},
    {23, "Wooden mug of water", 99, 173, 0, 1, 1, 5},
    {24, "Empty wooden mug", 100, 173, 0, 0, 1, 5},
    {25, "Empty wooden cup", 100, 173, 6, 0, 2, 3},
    {26, "Empty wooden bowl", 100, 156, 18, 0, 4, 3},
    {93, "Lamp oil Bottle", 97, 173, 3, 0.2f, 0.2f, 5},
    {97, "Empty Pot", 100, 117, 8, 0, 3, 3},
    {111, "Wooden mug of beer", 101, 173, 1, 0.5f, 0.5f, 5},
    {112, "Wooden mug of milk", 94, 173, 0.5f, 0.25f, 0.25f, 5},
    {113, "Wooden mug of mead", 101, 173, 1, 0.5f, 0.5f, 5},
    {204, "Empty Skin", 100, 173, 10, 0, 5, 5},
}};

struct FoodRow {
  int id;
  const char* name;
  int type, days, glyph;
  float value, weight;
  int portions;  // 0: not divisible
  int quality;
};
constexpr std::array<FoodRow, 27> kFoods = {{
    {27, "Beef", 0, 3, 145, 2, 1, 0, 5},
    {28, "Chicken cut", 4, 3, 145, 2, 1, 0, 5},
    {29, "Duck cut", 4, 3, 145, 2, 1, 0, 5},
    {30, "Egg", 0, 21, 155, 0.17f, 0.1f, 0, 5},
    {31, "Goat cut", 4, 3, 145, 2, 1, 0, 5},
    {32, "Wild reindeer cut", 4, 3, 145, 3, 1, 0, 5},
    {33, "Ham", 0, 6, 145, 2, 1, 0, 5},
    {34, "Horse cut", 4, 3, 145, 1, 1, 0, 5},
    {35, "Lamb cut", 4, 3, 145, 3, 1, 0, 5},
    {36, "Mutton", 4, 3, 145, 1, 1, 0, 5},
    {37, "Pork", 4, 3, 145, 2, 1, 0, 5},
    {38, "Hare cut", 4, 3, 145, 1, 1, 0, 5},
    {39, "Elk cut", 4, 3, 145, 3, 1, 0, 5},
    {40, "Veal", 4, 3, 145, 3, 1, 0, 5},
    {41, "Rye bread", 0, 14, 148, 0.25f, 2, 2, 5},
    {42, "Wheat bread", 0, 8, 148, 0.5f, 1.5f, 2, 5},
    {43, "Porridge", 0, 4, 120, 0.25f, 1, 0, 5},
    {44, "Fruit pie", 0, 10, 148, 0.75f, 0.75f, 0, 5},
    {45, "Meat pie", 0, 6, 148, 1, 1, 0, 5},
    {46, "Bag of rye-flour", 8, 254, 118, 30, 2, 7, 3},
    {47, "Flat rye bread", 0, 14, 148, 0.25f, 0.4f, 2, 5},
    {95, "Bag of Tea", 98, 254, 118, 35, 0.25f, 20, 3},
    {96, "Bag of Salt", 97, 254, 118, 45, 1, 10, 3},
    {117, "Cold meal", 0, 3, 120, 0.75f, 2, 0, 5},
    {118, "Hot meal", 0, 2, 120, 1, 2.5f, 0, 5},
    {210, "Salted fish", 0, 10, 121, 2, 1, 0, 5},
    {211, "Smoked fish", 0, 5, 121, 2, 1, 0, 5},
}};

struct PlantRow {
  int id;
  const char* name;
  int type, days, glyph;
  float value, weight;
  int extra;    // poison code, or portions of seeds
  int quality;
  std::array<uint8_t, 3> growth;  // class bytes +61..+63
  uint8_t cover3;                 // +69
  const char* group;              // the second text
};
constexpr std::array<uint8_t, 3> kWildGrowth = {3, 6, 10};
constexpr std::array<uint8_t, 3> kCropGrowth = {2, 5, 10};
constexpr const char* kTurnipGroup = "TURNIP";
constexpr const char* kPeasGroup = "FISTFUL OF PEAS";
constexpr std::array<PlantRow, 20> kPlants = {{
    {49, "Fistful of turnip seeds", 29, 254, 112, 15, 0.6f, 5, 3, kCropGrowth, 5, kTurnipGroup},
    {50, "Apple", 0, 18, 152, 0.08f, 0.2f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {51, "Fistful of Black currants", 28, 18, 153, 0.06f, 0.15f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {52, "Fistful of Strawberries", 0, 18, 151, 0.04f, 0.1f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {53, "Fistful of Blueberries", 28, 18, 153, 0.04f, 0.1f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {54, "Solmop mushroom", 0, 18, 115, 0.04f, 0.1f, 21, 4, kWildGrowth, 0, kTurnipGroup},
    {55, "Turnip", 28, 30, 114, 0.16f, 0.4f, 0, 4, kCropGrowth, 0, kTurnipGroup},
    {56, "Cabbage", 28, 18, 122, 0.8f, 2, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {57, "Fistful of Tuomi berries", 28, 18, 112, 0.06f, 0.15f, 23, 4, kWildGrowth, 0, kTurnipGroup},
    {58, "Fistful of Rowan berries", 28, 18, 151, 0.06f, 0.15f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {59, "Monnog mushroom", 0, 18, 150, 0.08f, 0.2f, 25, 4, kWildGrowth, 0, kTurnipGroup},
    {60, "Fistful of Raspberries", 0, 18, 151, 0.04f, 0.1f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {61, "Selimir mushroom", 0, 18, 113, 0.06f, 0.15f, 23, 4, kWildGrowth, 0, kTurnipGroup},
    {62, "Boletus mushroom", 0, 18, 113, 0.08f, 0.2f, 0, 4, kWildGrowth, 0, kTurnipGroup},
    {64, "Lombok mushroom", 0, 18, 111, 0.04f, 0.1f, 25, 4, kWildGrowth, 0, kTurnipGroup},
    {66, "Fistful of Werm berries", 28, 18, 153, 0.04f, 0.1f, 23, 4, kWildGrowth, 0, kTurnipGroup},
    {67, "Fistful of Peas", 28, 120, 112, 0.08f, 0.2f, 0, 4, kCropGrowth, 5, kPeasGroup},
    {68, "Moaha mushroom", 0, 18, 113, 0.04f, 0.1f, 23, 4, kWildGrowth, 0, kPeasGroup},
    {69, "Ciame mushroom", 0, 18, 110, 0.06f, 0.15f, 22, 4, kWildGrowth, 0, kPeasGroup},
    {70, "Laurm mushroom", 0, 18, 110, 0.06f, 0.15f, 25, 4, kWildGrowth, 0, kPeasGroup},
}};

// The fish, all of one type, glyph and keeping time. A fish with a weight draw
// weighs 2 + rnd(weight_draw) pounds, drawn in table order when the catalogue
// is made, and is worth value_per_lb a pound; the others have fixed values.
constexpr int kFishType = 18, kFishGlyph = 121, kFishDays = 3;
struct FishRow {
  int id;
  const char* name;
  float weight, value;
  int weight_draw;  // 0: not drawn
  double value_per_lb;
};
constexpr std::array<FishRow, 9> kFish = {{
    {212, "Pike", 0, 0, 5, 1.0},
    {213, "Roach", 0.2f, 0.05f, 0, 0},
    {214, "Perch", 0.5f, 0.25f, 0, 0},
    {215, "Bream", 0.5f, 0.25f, 0, 0},
    {216, "Pike-perch", 0, 0, 5, 1.5},
    {217, "Trout", 0, 0, 3, 1.5},
    {218, "Salmon", 0, 0, 5, 1.5},
    {219, "Burbot", 0, 0, 2, 0.5},
    {220, "Lavaret", 0, 0, 3, 1.5},
}};

struct ToolRow {
  int id;
  const char* name;
  int object_class, type, days, glyph;
  float value, weight;
  int quality;
};
constexpr std::array<ToolRow, 20> kTools = {{
    {73, "Rope", 6, 9, 0, 165, 9, 1, 5},
    {74, "Cord", 6, 9, 0, 165, 0.5f, 0.5f, 1},
    {75, "Leather rope", 6, 9, 0, 165, 12, 1, 5},
    {81, "Sauna scoop", 6, 7, 0, 164, 0, 0.5f, 5},
    {90, "Tallow Candle", 6, 14, 60, 5, 0.3f, 0.1f, 1},
    {91, "Beeswax Candle", 6, 14, 90, 5, 0.3f, 0.1f, 1},
    {92, "Lantern", 6, 15, 0, 154, 12, 5, 5},
    {94, "Torch", 6, 14, 150, 126, 9, 1, 3},
    {98, "Shovel", 6, 17, 0, 170, 8, 4, 3},
    {100, "Skis", 6, 40, 0, 171, 36, 12, 3},
    {101, "Ski stick", 6, 41, 0, 47, 1, 3, 3},
    {202, "Hunting Horn", 6, 10, 0, 167, 20, 0.5f, 5},
    {221, "Fishing rod", 6, 2, 0, 47, 6, 1, 5},
    {230, "Loop snare", 6, 12, 1, 168, 8, 0.5f, 5},
    {231, "Small lever-trap", 6, 12, 1, 166, 20, 8, 5},
    {232, "Big lever-trap", 6, 12, 3, 166, 80, 26, 5},
    {233, "\"K\x84p\x84l\x84lauta\"-Fox trap", 6, 12, 4, 213, 23, 3, 5},
    {240, "Punt", 9, 13, 0, 169, 35, 30, 5},
    {241, "Sesta", 6, 13, 0, 47, 3, 3, 5},
    {242, "Raft", 9, 13, 0, 169, 15, 80, 5},
}};
// The one tool that can strike: its blunt, edge and point.
constexpr int kSkiStickTemplate = 101;
constexpr std::array<uint8_t, 3> kSkiStickAttacks = {2, 255, 1};

// Shields, a map, a bandage and the stones that serve as weapons.
struct OtherRow {
  int id;
  const char* name;
  int object_class, type, glyph;
  float value, weight;
  int quality;
  const char* second_text;
  uint8_t blunt, edge, point;
};
constexpr std::array<OtherRow, 6> kOthers = {{
    {80, "Wrapped map", 4, 1, 21, 12, 0.1f, 5, "", 0, 0, 0},
    {119, "Bandage", 2, 0, 160, 0, 1, 3, "tuntematon", 0, 0, 0},
    {200, "Roundshield", 1, 0, 158, 42, 6, 13, "SHIELD", 2, kNoAttack, kNoAttack},
    {201, "Buckler", 1, 0, 158, 24, 3, 12, "SHIELD", 1, kNoAttack, kNoAttack},
    {330, "Rock", 1, 0, 50, 0, 1, 5, "CLUB", 1, 0, 0},
    {356, "Stone-axe", 1, 0, 149, 1, 4, 1, "AXE", 5, kNoAttack, kNoAttack},
}};

// Timber; the qualities of all but the firewood are drawn when the catalogue
// is made.
struct TimberRow {
  int id;
  const char* name;
  int type, glyph;
  float value, weight;
};
constexpr int kFirewood = 347;
constexpr int kFirewoodQuality = 5;
constexpr std::array<TimberRow, 9> kTimber = {{
    {347, "Firewood", 25, 92, 0.1f, 1},
    {348, "Log", 21, 43, 0, 100},
    {349, "Block of wood", 22, 44, 0, 20},
    {350, "Branch", 0, 45, 0, 0.2f},
    {351, "Slender tree trunk", 24, 53, 0.5f, 20},
    {352, "Bark", 0, 45, 0, 2.5f},
    {353, "Tree trunk", 20, 41, 0, 150},
    {354, "Wooden stake", 23, 47, 0, 2.2f},
    {355, "Spruce twig", 26, 45, 0, 0.2f},
}};

// The weapon families: templates, source rows, group, glyph, type.
struct WeaponFamily {
  int first_template, last_template, first_row;
  const char* group;
  int glyph, type;
};
constexpr std::array<WeaponFamily, 7> kWeaponFamilies = {{
    {250, 259, 0, "DAGGER", 123, 0},
    {260, 268, 10, "SWORD", 125, 0},
    {269, 272, 19, "CLUB", 126, 0},
    {273, 278, 23, "AXE", 149, 0},
    {279, 282, 29, "FLAIL", 92, 0},
    {283, 293, 33, "SPEAR", 95, 2},
    {295, 301, 45, "BOW", 146, 5},
}};
// The last axe template is a second copy of the first hand axe.
constexpr int kSecondHandaxeTemplate = 278, kFirstHandaxeRow = 25;

// The weapon table's row a template of the family is made from.
constexpr int weapon_row_of(const WeaponFamily& family, int template_id) {
  return template_id == kSecondHandaxeTemplate ? kFirstHandaxeRow
                                               : family.first_row + (template_id - family.first_template);
}

// The net: a tool made from a weapon row.
constexpr int kNetTemplate = 294, kNetRow = 44;
constexpr int kNetGlyph = 35, kNetType = 1, kNetQuality = 9;
constexpr std::array<uint8_t, 3> kNetAttacks = {2, 0, 0};

// The arrows: one template each, all alike.
constexpr int kFirstArrow = 302, kLastArrow = 310;
constexpr const char* kArrowName = "Arrow";
constexpr int kArrowType = 6, kArrowGlyph = 147, kArrowQuality = 9;
constexpr float kArrowValue = 0.2f, kArrowWeight = 0.1f;

}  // namespace ndv::catalogue_table
