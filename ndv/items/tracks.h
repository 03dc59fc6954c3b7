// Tracks and trails of creatures on the map.
#pragma once

namespace ndv {

// A trail of the creature's tracks from the cell to a trail end.
void lay_trail(int x, int y, int creature);
// The TRACKING skill on the world map: tracks of the area are looked for.
void search_tracks();

}  // namespace ndv
