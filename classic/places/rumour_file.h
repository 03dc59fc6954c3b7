// Rumours for the scrap of paper in the hero's food (and caveforg's status line).
#pragma once
#include <string>

namespace classic {

// A random non-empty line of "NDVRUMORS" in the game path (at most 255
// characters); the empty string when the file is missing or holds none.
std::string pick_rumour_line();

}  // namespace classic
