// Prompts and choosers: what the player picks on the map is left here.
#pragma once

namespace ndv {

// The cell a direction or map-cell prompt chose, view coordinates; (0, 0) when
// none. Lookups of things on the map also leave their cell here.
extern int target_x;
extern int target_y;

}  // namespace ndv
