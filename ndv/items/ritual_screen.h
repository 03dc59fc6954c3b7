// The rituals screen: the known rituals listed over the grove, the chooser,
// the notices at its foot, the words of a ritual, and the daily word of the
// forest spirits that may bring a new ritual.
#pragma once

namespace ndv {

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
// How the rituals screen opens.
enum class RitualScreenMode {
  kShow,              // lists the known rituals and returns kRitualListShown
  kChoose,            // lists them and chooses
  kNewCharacter,      // first adds one, tells a new character what he starts with, then chooses
  kNewRitualOffered,  // first adds one not yet learnt and tells of it, then chooses
};
constexpr int kNoRitualChosen = 1000, kRitualListShown = 253;
// The rituals screen. Choosing goes on until Enter on a learnt ritual (its
// id) or Escape (kNoRitualChosen). A ritual is added only while none waits to
// be learnt.
int ritual_screen(RitualScreenMode mode);
// The ritual's words in a box over the screen until a key; 0 when the file is
// missing.
int show_ritual_file(const char* file);
// After a night of many acts the forest spirits tell the player how they stand
// with him, and a new ritual may come to him.
void daily_favour_report();

}  // namespace ndv
