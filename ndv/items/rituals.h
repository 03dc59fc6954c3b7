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


// A ritual's name (part 0) or description (part 1); empty for an id without a
// ritual.
const char* ritual_text(int id, int part);
// Three lines at the foot of the screen; with wait 1 a key is awaited and the
// box is then drawn over.
void notice_box(const char* line1, const char* line2, const char* line3, int wait);
// The rituals screen with the known rituals listed.
void ritual_list();
// Adds a random named ritual not yet known in the first free slot (marked not
// yet learnt when `mark` is set); 1 when one was added.
int learn_random_ritual(int mark);
// The rituals screen: mode 0 lists and returns 253; 10 (a new character) and
// 20 (a new ritual offered) first add one; the list then chooses until Enter
// on a learnt ritual (its id) or Escape (1000).
int ritual_screen(int mode);

// The rituals menu (F4): a known ritual is performed.
void ritual_command();
// The pike ritual's command: the player rides giant pikes over water.
void ride_giant_pikes();
}  // namespace ndv
