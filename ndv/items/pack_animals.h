// What pack animals carry.
#pragma once

namespace ndv {

// Takes the load off a pack animal next to the player.
void unpack_animal();

}  // namespace ndv
