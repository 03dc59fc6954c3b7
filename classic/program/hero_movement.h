// A direction key's step: the modifiers that turn it (Confusion, Booze,
// Reverse Control, a horse in the swamp), the step itself, what a step costs
// and what the furniture stepped on answers.
#pragma once

namespace classic {

// The key's direction after confusion, booze, reverse control and a wild horse.
int modified_direction(int scan);
// Moves the hero one step for the direction key `scan` (an extended key).
void step_hero(int scan);
// The time and hunger an ordinary step onto the hero's cell costs.
void apply_step_cost();

}  // namespace classic
