#include "ndv/world/events.h"

namespace ndv {

uint8_t pending_event = 0;

}  // namespace ndv
