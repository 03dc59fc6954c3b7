// Rituals: the religious, spiritual and supernatural abilities.
#pragma once
#include <cstdint>

namespace ndv {

// What the rituals keep while they last.
struct RitualState {
  // The night-safety ritual: tonight's sleep brings no events; cleared on
  // waking.
  uint8_t night_safety = 0;
  // The comfort ritual has been felt on this map: once per area, cleared when
  // the player steps off it.
  uint8_t area_comfort_felt = 0;
};
extern RitualState ritual_state;

// The static rituals screen on the whole screen, kept as "RELIGIOUS.SCR".
void draw_ritual_frame();


// The rituals menu (F4): a known ritual is performed.
void ritual_command();
// The pike ritual's command: the player rides giant pikes over water.
void ride_giant_pikes();
}  // namespace ndv
