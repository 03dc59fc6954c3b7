// The player's body and mind after each turn: tiredness, hunger and thirst;
// lying senseless while the world goes on; food poisoning; the phobia's fear.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// The phobia's watch, kept for the whole program run: a new game does not
// start it over.
struct PhobiaState {
  // The phobia last tested.
  int32_t last_phobia = 0;
  // Turns left before the phobia is tested again.
  int32_t pause = 0;
  // The name of the phobia whose trigger was last tested, for the reaction.
  std::string stimulated;
};
extern PhobiaState phobia_state;

// The warnings and collapses of tiredness, hunger and thirst after a turn;
// nothing at all while the player is not yet tired (tiredness 1000 or less).
void check_needs();
// The helpless player's rounds until he comes to (at most 50) or is killed.
void lie_unconscious();
// A poisoned food (kind 20..25) becomes a poisoning of the player.
void food_poisoning(int kind);
// Now and then the phobia's trigger is tested; a trigger plays out the fear.
void check_phobia(int phobia);
// The fear itself: a test of will, a dropped weapon or a faint.
void phobia_reaction();
// 1 when a thing of the kind lies within one cell of the player on a cell in view.
int thing_in_view_near_player(int kind);

}  // namespace ndv
