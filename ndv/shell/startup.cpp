#include "ndv/shell/startup.h"

namespace ndv {

int gfx_fix = 0;

}  // namespace ndv
