// The player's attack menu.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// What the attack menu remembers, for one game.
struct AttackMenuMemory {
  // The last choice made in the menu, empty before the first.
  std::string last_choice;
  // 1 while the menu offers to repeat the last choice.
  uint8_t repeat = 1;
};
extern AttackMenuMemory attack_menu;

}  // namespace ndv
