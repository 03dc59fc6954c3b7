// The player's attack keys, throwing and shooting.
#pragma once

namespace ndv {

// The attack keys "1", "2", "3", "0", "9" and "t".
void attack_menu(int key);

}  // namespace ndv
