#include "ndv/creatures/combat_state.h"

namespace ndv {

CombatState combat;

}  // namespace ndv
