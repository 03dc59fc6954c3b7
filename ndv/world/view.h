// What the player sees: the view radius by daylight and the line of sight.
#pragma once

namespace ndv {

// Recomputes the view radius for the month and hour.
void set_view_radius(int month, int hour);

}  // namespace ndv
