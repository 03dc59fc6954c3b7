#include "ndv/items/tracks.h"

namespace ndv {

// Stand-in: a line of tracks of the creature leads from the cell to a trail end
// that moves hourly; until then no trail is laid.
void lay_trail(int, int, int) {}

// Stand-in: the tracks around are read for the creatures of the area; until then none are found.
void search_tracks() {}

}  // namespace ndv
