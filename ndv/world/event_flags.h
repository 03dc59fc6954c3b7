// The events' flags. The events themselves are in events.h; what only reads
// or raises these flags includes this.
#pragma once
#include <cstdint>

namespace ndv {

// The events' flags for one game.
struct EventFlags {
  // The event waiting for the turn loop: 0 none, 1 encounter, 2 random event,
  // 3 the forest spirits' favour report, 4 creature trails from the player's
  // cell.
  uint8_t pending_event = 0;
  // The kind of creature whose trails the next event lays.
  int32_t trail_creature = 0;
  // The hour of the last random-event roll.
  uint8_t last_event_hour = 0;
  // A news item took effect: the regional news draws until one does.
  int32_t news_applied = 0;
};
extern EventFlags event_flags;

}  // namespace ndv
