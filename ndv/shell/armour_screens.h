// The wound and armour screens.
#pragma once

namespace ndv {

// Mode 0 the worn armour, mode 1 the current item only.
void show_armour_coverage(int mode);
// The physical condition screen: its static part, then its wound lines with
// the wounds painted on the body.
void draw_wounds_screen();
void draw_wound_list();

}  // namespace ndv
