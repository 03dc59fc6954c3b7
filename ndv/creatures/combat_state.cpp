#include "ndv/creatures/combat_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

CombatState combat;
const GameStateReset reset_combat("combat", combat);

}  // namespace ndv
