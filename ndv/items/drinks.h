// Drinks and liquids: a container of the pack holds a liquid by its type code
// and loses a pound each drink until it is an empty container again.
#pragma once
#include <string>

namespace ndv {

// Liquid codes: the type byte of a container.
enum LiquidCode : int {
  kPeaSoup = 92, kFishSoup = 93, kMilk = 94, kVegetableSoup = 95, kBerrySoup = 96,
  kTea = 98, kWater = 99, kEmptyContainer = 100,
};

// One container of the row comes back filled with the liquid.
void make_liquid(int row, int code);
// The container of the row holds `amount` pounds less; emptied, it becomes an
// empty container of its own word.
void use_up_liquid(int row, float amount);
// The inventory command "q" on a container of the row.
void drink_object(int row);
// A drink's thirst quenching, with its note and sound.
void quench_thirst();
// 0 tea halves tiredness; 1, 2 and 3 still hunger by 375, 500 and 1000.
void drink_effect(int kind);
// Prints what drinking the liquid feels like, applies its effect and returns
// its name ("" for a code without one).
std::string liquid_effect(int code);
// The liquid's name, "" for a code without one.
std::string liquid_name(int code);

}  // namespace ndv
