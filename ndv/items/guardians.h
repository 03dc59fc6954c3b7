// The forest and water guardians: rituals, favours and obligations.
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

// Favour kinds: 0 both guardians, 1 the forest's, 2 the water's.
void add_favour(int favour_kind, int amount);
// A ritual or the day's peace in the wild (0, 0) atones for acts or grants a
// permission; a greeting once per area. 1 when it changed something.
int appease_guardian(int favour_kind, int ritual_id);
// Records an act taken from nature for the guardians' favour (a killed animal
// (1, 1), sleeping outdoors (1, 4)).
void note_guardian_act(int favour_kind, int ritual_id);
// The origin-of-fire ritual leaves its one-time token in the ritual's
// obligation byte; the next fire making takes it (the byte, then cleared).
void set_fire_token(int ritual_id);
int take_fire_token(int ritual_id);

}  // namespace ndv
