#include "ndv/creatures/creature_life.h"

#include "ndv/base/game_reset.h"

namespace ndv {

CreatureLife creature_life;
const GameStateReset reset_creature_life("creature_life", creature_life);

}  // namespace ndv
