#include "ndv/world/events.h"

namespace ndv {

EventFlags event_flags;

// Stand-in: counts down to the next event and, by place and chance, sets the
// event that is due.
void check_event_timer() {}
// Stand-in: runs the pending encounter, random event, spirits' report or
// trails, then clears it.
void run_pending_event() { event_flags.pending_event = 0; }
// Stand-in: the morning's news of the region: its happenings and the notes
// that tell of them.
void regional_event() {}
// Stand-in: the food in the pack ages by a day, and spoiled food turns bad.
void spoil_food_in_pack() {}


// Stand-in: a new settlement is founded in the region and the news told; until then there is none.
void news_new_settlement() {}

}  // namespace ndv
