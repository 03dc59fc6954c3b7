#include "ndv/world/event_flags.h"

namespace ndv {

EventFlags event_flags;

}  // namespace ndv
