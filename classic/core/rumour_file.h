// Rumours for the scrap of paper in the hero's food (and caveforg's status line).
#pragma once
#include <string>

namespace pc {
struct DosFile;
}

namespace classic {

// One line of the open rumour file, at most 255 characters (the rest of a
// longer line is skipped), without its line end; false at the end of the file.
bool read_rumour(pc::DosFile* file, std::string& line);

// A random non-empty line of "NDVRUMORS" in the game path (at most 255
// characters); the empty string when the file is missing or holds none.
std::string pick_rumour_line();

}  // namespace classic
