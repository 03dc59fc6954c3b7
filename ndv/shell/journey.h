// The journey over the world's edge into a new world: the new world is set up
// in the journey's folder inside his (journey_folder), as a new game sets up
// its world, and then made his, all or nothing, with his record in it.
#pragma once

namespace ndv {

// Makes a new world for the character being played, saved on the world's
// edge, and makes it his; the game he plays then starts anew in it. A new
// world that could not be made or saved ends the program, with his folder
// holding him whole in the old world.
void make_new_world();

}  // namespace ndv
