// Wound care and the daily healing.
#pragma once

namespace ndv {

// Every morning each wound heals or worsens.
void daily_wound_update();


// The extended command "Wounds and injuries": a wound is chosen and tended.
void choose_wound();
}  // namespace ndv
