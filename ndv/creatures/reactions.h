// How the scene's creatures react to the player.
#pragma once

namespace ndv {

// A sleeper wakes into its saved mode ("wakes up."); 0 when the creature is
// now attacking, trading or fleeing, else 1.
int creature_wake(int slot);
// 1 when the spouse stands next to the player.
int spouse_adjacent();

}  // namespace ndv
