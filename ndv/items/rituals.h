// Rituals: the religious, spiritual and supernatural abilities.
#pragma once

namespace ndv {

// The static rituals screen on the whole screen, kept as "RELIGIOUS.SCR".
void draw_ritual_frame();

}  // namespace ndv
