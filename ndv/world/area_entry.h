// Entering an area: loading it, placing the player and what he carries, and
// catching up on the days away.
#pragma once

namespace ndv {

// Builds the scene of the current map (mode 0 at the start of a game and after
// a map change).
void enter_area(int mode);

}  // namespace ndv
