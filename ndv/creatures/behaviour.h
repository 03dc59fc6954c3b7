// What the scene's creatures do each turn: noticing the player and the sounds
// that wake them.
#pragma once

namespace ndv {

// 1 when (x, y) is next to the player (or his own cell); 0 while the player is
// away.
int next_to_player(int x, int y);
// Every sleeping or unalerted creature of the scene may notice a noise of the
// player's of that loudness.
void noise_wakes_creatures(int loudness);

}  // namespace ndv
