#include "ndv/shell/startup.h"

namespace ndv {

int gfx_fix = 0;
int notes_suppressed = 0;
int redraw_mode = 0;

}  // namespace ndv
