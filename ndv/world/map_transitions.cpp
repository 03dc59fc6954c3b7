#include "ndv/world/map_transitions.h"

namespace ndv {

int32_t zoom_rebuilding = 0;
int32_t arrival_picture_shown = 0;

}  // namespace ndv
