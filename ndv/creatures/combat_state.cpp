/*
 * Defines the game's one CombatState, registered for reset under "combat".
 */
#include "ndv/creatures/combat_state.h"

#include "platform/pc.h"

namespace ndv {

CombatState combat;
const pc::RunStateReset reset_combat("combat", combat);

}  // namespace ndv
