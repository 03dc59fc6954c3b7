// The status panel as the rules have it: the gauges of load, fatigue, pain,
// blood loss and penalty, the player's state (walking, running, hiding, ...),
// his speed, his needs and the sky.
#pragma once

namespace ndv {

// The status panel's gauges and the player's state (walking, running, hiding,
// ...) as the rules have them; the clock goes on first. Nothing without the
// screen.
void draw_status();

}  // namespace ndv
