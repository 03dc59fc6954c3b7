// Tracks and trails of creatures on the map: a trail of track things ending in
// the creature's mark, and the TRACKING skill that reads them on the world map.
#pragma once

namespace ndv {

// A trail of the creature's tracks from the cell to a trail end; nothing for
// creature 0.
void lay_trail(int x, int y, int creature);
// The TRACKING skill on the world map: the tracks at the player's cell are
// looked for (now and then a fresh trail of the area's game is found).
void search_tracks();
// Reads the tracks at the cell and offers to follow them; 1 when the player
// followed them one step.
int describe_tracks(int x, int y);

}  // namespace ndv
