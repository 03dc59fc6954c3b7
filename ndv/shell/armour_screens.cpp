#include "ndv/shell/armour_screens.h"

namespace ndv {

// Stand-in: the body figure with the protection of the worn armour part by part; until then nothing is shown.
void show_armour_coverage(int) {}

// Stand-in: the condition screen's title, columns, state legend and keys over its cached picture; until then nothing is drawn.
void draw_wounds_screen() {}

// Stand-in: each wound's line with its state and injury, and the wound painted on the body; until then nothing is drawn.
void draw_wound_list() {}

}  // namespace ndv
