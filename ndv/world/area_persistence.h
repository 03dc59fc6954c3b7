// Keeping visited areas: what an area holds when the player leaves it.
#pragma once
#include <string>

namespace ndv {

// Writes the current area (visit day, region flags, creatures, map and things)
// under its map name.
void save_area(const std::string& map_name);
// Reads creature record n of the character's "CONSTANT.CRE" into the
// partner_record; 0 when it could not be read.
int load_roster_creature(int number);

}  // namespace ndv
