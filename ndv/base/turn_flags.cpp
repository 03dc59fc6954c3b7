#include "ndv/base/turn_flags.h"

#include "ndv/base/game_reset.h"

namespace ndv {

TurnFlags turn_flags;
const GameStateReset reset_turn_flags("turn_flags", turn_flags);

}  // namespace ndv
