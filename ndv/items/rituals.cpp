#include "ndv/items/rituals.h"

#include "ndv/interface/widgets.h"

namespace ndv {

RitualState ritual_state;

// Stand-in: the rituals screen with its picture, the ritual list and its key
// help.
void draw_ritual_frame() { draw_window(0, 0, 799, 599, "RELIGIOUS, SPIRITUAL AND SUPERNATURAL ABILITIES"); }


// Stand-in: the known rituals are listed and the chosen one performed; until then nothing is performed.
void ritual_command() {}

// Stand-in: the giant pikes carry the player over water until the shore; until then they do not come.
void ride_giant_pikes() {}

}  // namespace ndv
