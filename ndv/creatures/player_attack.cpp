#include "ndv/creatures/player_attack.h"

namespace ndv {

// Stand-in: the attack of the key is aimed and struck, thrown or shot at a chosen target; until then nothing is attacked.
void attack_menu(int) {}

}  // namespace ndv
