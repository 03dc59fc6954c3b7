// Keeping visited areas: what an area holds when the player leaves it.
#pragma once
#include <string>

namespace ndv {

// Writes the current area (visit day, region flags, creatures, map and things)
// under its map name.
void save_area(const std::string& map_name);

}  // namespace ndv
