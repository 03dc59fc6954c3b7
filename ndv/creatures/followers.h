// Followers and leashes.
#pragma once

namespace ndv {

// The creature (slot or 1000 + slot) walks up to the player.
void walk_to_player(int creature);


// The extended command "Pack an animal".
void pack_command();
}  // namespace ndv
