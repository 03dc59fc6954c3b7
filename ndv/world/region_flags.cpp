#include "ndv/world/region_flags.h"

namespace ndv {

Region_flags region_flags{};

}  // namespace ndv
