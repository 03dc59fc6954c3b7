// Trails of creatures on the map: a few track things ending in the creature's
// mark, laid by the world's events and encounters and by tracking itself.
#pragma once

namespace ndv {

// A trail of the creature's tracks from the cell to a trail end; nothing for
// creature 0.
void lay_trail(int x, int y, int creature);

}  // namespace ndv
