// Wound care and the daily healing.
#pragma once

namespace ndv {

// Every morning each wound heals or worsens.
void daily_wound_update();

}  // namespace ndv
