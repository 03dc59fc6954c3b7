#include "ndv/world/area_persistence.h"

namespace ndv {

// The area files come with the map persistence; until then nothing is kept.
void save_area(const std::string&) {}

}  // namespace ndv
