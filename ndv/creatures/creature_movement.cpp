#include "ndv/creatures/creature_movement.h"

namespace ndv {

// Stand-in: the creature steps toward the target, each step tested with
// check_move and a speed contest against the player's movement speed; until
// then it stays where it is.
void creature_move_toward(int, int, int) {}

}  // namespace ndv
