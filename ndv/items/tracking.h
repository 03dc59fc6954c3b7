// The TRACKING skill on the world map: the tracks at the player's cell are
// read by the check's result (how they look, what left them, where they lead)
// and may be followed one cell at a time.
#pragma once

namespace ndv {

// Tracks are looked for at the player's cell; now and then a fresh trail of
// the area's game is found there.
void search_tracks();
// Reads the tracks at the cell and offers to follow them; 1 when the player
// followed them one step.
int describe_tracks(int x, int y);

}  // namespace ndv
