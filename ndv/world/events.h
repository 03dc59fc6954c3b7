// Events of the world: encounters, random events, the spirits' messages and trails.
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
  uint8_t trail_creature = 0;
};
extern EventFlags event_flags;

// Counts down to the next event and may set pending_event.
void check_event_timer();
// Runs the pending event and clears it.
void run_pending_event();
// The morning's news of the region.
void regional_event();
// Food in the pack ages by a day.
void spoil_food_in_pack();


// The news of a new settlement in the region.
void news_new_settlement();
}  // namespace ndv
