#include "ndv/base/death_cause.h"

#include "ndv/base/game_reset.h"

namespace ndv {

DeathCause death_cause;
const GameStateReset reset_death_cause("death_cause", death_cause);

}  // namespace ndv
