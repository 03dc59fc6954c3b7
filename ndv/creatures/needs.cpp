#include "ndv/creatures/needs.h"

#include "ndv/base/player.h"

namespace ndv {

// Stand-in: hunger, thirst and fatigue grow each turn and bring their notes,
// penalties and at last death.
void check_needs() {}
// Stand-in: the phobia's fear takes hold when its cause is near, with its
// notes and penalties.
void check_phobia(int) {}
// Stand-in: the poisoned meal makes the player ill by its code, with its pains and notes; until then it does no harm.
void food_poisoning(int) {}
// Stand-in: the unconscious player lies helpless, turn after turn, while the
// world goes on, until he comes to or dies.
void lie_unconscious() {
  if (player.posture == 4) player.posture = 0;
}

}  // namespace ndv
