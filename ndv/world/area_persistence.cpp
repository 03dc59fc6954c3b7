#include "ndv/world/area_persistence.h"

namespace ndv {

// Stand-in: writes the current area's map, things and creatures to its files
// in the character's world folder.
void save_area(const std::string&) {}


// Stand-in: reads record n (at n x 431) of "<character>\\CONSTANT.CRE" into the
// partner_record; until then nothing is read.
int load_roster_creature(int) { return 0; }

}  // namespace ndv
