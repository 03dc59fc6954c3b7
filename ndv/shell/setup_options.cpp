#include "ndv/shell/setup_options.h"

namespace ndv {

int fade_old_notes = 1;

}  // namespace ndv
