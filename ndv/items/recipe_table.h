// The recipes of cookery: what each asks for, how long it takes and what it
// makes, and the taste a cook's result gives the dish. Plain data, which the
// data tools read too: a dish's name is its taste and the recipe's name.
#pragma once
#include <array>
#include <string>
#include <string_view>

#include "ndv/base/text_case.h"
#include "ndv/items/drinks.h"
#include "platform/pc.h"

namespace ndv {

// One recipe: its need-list lines after the title, its minutes, the liquid it
// makes (0 a solid dish), and for a dish its value factor, the days it keeps
// and its weight (0: the weight of the raw food it was made of).
struct Recipe {
  const char* name;
  const char* needs;
  int minutes;
  int liquid;
  float value_factor;
  int freshness;
  float weight;
};

inline constexpr std::array<Recipe, 19> kRecipes = {{
    {"ROASTED MEAT", "FIRE\nRAW MEAT\n", 20, 0, 1.5f, 6, 0},
    {"SMOKED MEAT", "HEATED FIREPLACE\nRAW MEAT\nTYING EQUIPMENT\n", 30, 0, 1.6f, 25, 0},
    {"DRIED MEAT", "TYING EQUIPMENT*2\nKNIFE\nRAW MEAT\n", 30, 0, 2.6f, 120, 0},
    {"MEAT DISH", "BREAD\nROASTED MEAT*2\nWATER\n", 10, 0, 0.8f, 7, 3.0f},
    {"SALTED MEAT", "SALT\nRAW MEAT\n", 10, 0, 1.0f, 15, 0},
    {"ROASTED FISH", "FIRE\nRAW FISH\n", 20, 0, 2.0f, 7, 0},
    {"SALTED FISH", "KNIFE\nSALT\nRAW FISH\n", 10, 0, 2.0f, 20, 0},
    {"DRIED FISH", "TYING EQUIPMENT*2\nKNIFE\nRAW FISH\n", 30, 0, 3.0f, 240, 0},
    {"TEA", "WATER\nPOT\nFIRE\nTEA\nEMPTY CONTAINER\n", 15, kTea, 0, 0, 0},
    {"BERRY SOUP", "FISTFUL OF BERRIES*3\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n", 25, kBerrySoup, 0, 0, 0},
    {"PORRIDGE", "FLOUR\nWATER\nPOT\nFIRE\n", 45, 0, 0.25f, 4, 1.0f},
    {"FLAT RYE BREAD", "HEATED FIREPLACE\nFLOUR\nWATER\n", 60, 0, 0.25f, 14, 0.4f},
    {"FISH SOUP", "RAW FISH*4\nVEGETABLE OR FRUIT*2\nKNIFE\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n", 70, kFishSoup,
     0, 0, 0},
    {"VEGETARIAN DISH", "FIRE\nBREAD\nVEGETABLE OR FRUIT*2\nWATER\n", 35, 0, 0.6f, 10, 2.5f},
    {"VEGETABLE SOUP", "VEGETABLE OR FRUIT\nFISTFUL OF BERRIES\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n", 35,
     kVegetableSoup, 0, 0, 0},
    {"PEA SOUP", "FISTFUL OF PEAS*10\nWATER\nPOT\nFIRE\nEMPTY CONTAINER\n", 80, kPeaSoup, 0, 0, 0},
    {"BOILED MUSHROOM", "WATER\nPOT\nFIRE\nMUSHROOM\n", 20, 0, 1.0f, 10, 0},
    {"BOILED TURNIP", "WATER\nPOT\nFIRE\nTURNIP\n", 20, 0, 1.0f, 10, 0.6f},
    {"STEWED TURNIP", "HEATED FIREPLACE\nTURNIP\n", 45, 0, 1.0f, 10, 0.7f},
}};

// The taste of a cookery result: the dish's name prefix and its value.
inline constexpr const char* kTastePrefix[4] = {"Awful ", "Poor ", "Tasty ", "Delicious "};
inline constexpr float kTasteValue[4] = {0.5f, 0.75f, 1.0f, 1.5f};

// The name of the dish a recipe makes at a taste (0 awful .. 3 delicious):
// the taste and the recipe's name in lower case; smoked or dried meat and
// dried fish keep their plain names whatever the taste.
inline std::string dish_name(int taste, std::string_view recipe) {
  const std::string lowered = text_lower(recipe);
  if (lowered.find("smoked meat") != std::string::npos) return "Smoked meat";
  if (lowered.find("dried meat") != std::string::npos) return "Dried meat";
  if (lowered.find("dried fish") != std::string::npos) return "Dried fish";
  return kTastePrefix[taste & 3] + lowered;
}

}  // namespace ndv
