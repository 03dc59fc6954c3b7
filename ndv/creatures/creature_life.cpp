#include "ndv/creatures/creature_life.h"

namespace ndv {

CreatureLife creature_life;

}  // namespace ndv
