/*
 * Defines the single EventFlags instance and registers it under "event_flags" with the platform's
 * run-state reset.
 */
#include "ndv/world/event_flags.h"

#include "platform/pc.h"

namespace ndv {

EventFlags event_flags;
const pc::RunStateReset reset_event_flags("event_flags", event_flags);

}  // namespace ndv
