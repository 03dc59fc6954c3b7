#include "ndv/world/event_flags.h"

#include "ndv/base/game_reset.h"

namespace ndv {

EventFlags event_flags;
const GameStateReset reset_event_flags("event_flags", event_flags);

}  // namespace ndv
