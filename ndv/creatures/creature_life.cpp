/*
 * Defines the one CreatureLife of a game and registers it for reset under its name.
 */
#include "ndv/creatures/creature_life.h"

#include "platform/pc.h"

namespace ndv {

CreatureLife creature_life;
const pc::RunStateReset reset_creature_life("creature_life", creature_life);

}  // namespace ndv
