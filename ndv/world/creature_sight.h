// Whether a creature sees the player: along the sight lines from its cell,
// unless the player is away or hides.
#pragma once

namespace ndv {

// 1 when a creature at (x, y) can see the player.
int creature_sees_player(int x, int y);

}  // namespace ndv
