// What the knowledge writer should know of the local area: wolves about and
// Njerpez raiders, in "LOCAL.SPC".
#pragma once

namespace ndv {

// On a local map, rewrites "LOCAL.SPC" with "WOLF" and "NJERPEZ" lines for a
// wolf or a Njerpez in the scene or named in the region's description.
void write_local_specials();

}  // namespace ndv
