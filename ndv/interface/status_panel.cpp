#include "ndv/interface/status_panel.h"

namespace ndv {

// The game screen does not show the date yet.
void draw_date_time() {}

}  // namespace ndv
