#include "ndv/world/events.h"

namespace ndv {

uint8_t pending_event = 0;

// The events come with the encounter tables; until then nothing happens.
void check_event_timer() {}
void run_pending_event() { pending_event = 0; }
void regional_event() {}
void spoil_food_in_pack() {}


// Stand-in: a new settlement is founded in the region and the news told; until then there is none.
void news_new_settlement() {}

}  // namespace ndv
