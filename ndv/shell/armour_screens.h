// The wound and armour screens.
#pragma once

namespace ndv {

// Mode 0 the worn armour, mode 1 the current item only.
void show_armour_coverage(int mode);

}  // namespace ndv
