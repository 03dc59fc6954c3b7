#include "ndv/world/thing_list.h"

namespace ndv {

Thing thing_list[kThingListSize]{};

}  // namespace ndv
