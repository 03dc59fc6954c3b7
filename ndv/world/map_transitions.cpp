#include "ndv/world/map_transitions.h"

namespace ndv {

int32_t zoom_rebuilding = 0;
int32_t arrival_picture_shown = 0;

// The traces and the places come with the map transitions.
void report_recent_activity() {}
void enter_place() {}

}  // namespace ndv
