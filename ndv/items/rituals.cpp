#include "ndv/items/rituals.h"

#include "ndv/interface/widgets.h"

namespace ndv {

RitualState ritual_state;

// The rituals screen's picture and key help come with the rituals; until then
// the frame and its title.
void draw_ritual_frame() { draw_window(0, 0, 799, 599, "RELIGIOUS, SPIRITUAL AND SUPERNATURAL ABILITIES"); }

}  // namespace ndv
