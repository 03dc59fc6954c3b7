#include "ndv/world/view.h"

namespace ndv {

// The daylight does not change the view yet.
void set_view_radius(int, int) {}

}  // namespace ndv
