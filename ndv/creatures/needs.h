// The player's needs: hunger and thirst, unconsciousness, phobias.
#pragma once

namespace ndv {

// The conditions of hunger, thirst and fatigue after a turn.
void check_needs();
// The mental state: the phobia's fear when its cause is near.
void check_phobia(int phobia);
// The helpless player's loop until he comes to.
void lie_unconscious();
// The illness of a poisoned meal, by its poison code 20..25.
void food_poisoning(int code);

}  // namespace ndv
