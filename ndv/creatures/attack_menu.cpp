#include "ndv/creatures/attack_menu.h"

namespace ndv {

AttackMenuMemory attack_menu;

}  // namespace ndv
