#include "ndv/shell/armour_screens.h"

namespace ndv {

// Stand-in: the body figure with the protection of the worn armour part by part; until then nothing is shown.
void show_armour_coverage(int) {}

}  // namespace ndv
