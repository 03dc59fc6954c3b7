#include "ndv/items/tracks.h"

namespace ndv {

// Stand-in: a line of tracks of the creature leads from the cell to a trail end
// that moves hourly; until then no trail is laid.
void lay_trail(int, int, int) {}

}  // namespace ndv
