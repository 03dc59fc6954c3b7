// The status panel of the game screen and the date and time line.
#pragma once

namespace ndv {

// Redraws the date and time line.
void draw_date_time();

}  // namespace ndv
