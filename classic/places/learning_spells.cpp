// Learning spells into memory.
#include <string>

#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/inventory.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

// Fewer turns the higher the level, never under 10: level 3 gives 100 - 30 = 70, level 9 gives 10,
// and level 10 or above gives 0 or less, which falls back to 10.
int learning_turns(int level) {
  const int turns = 100 - 10 * level;
  return turns < 1 ? 10 : turns;
}

// After the checks and the pick, this only sets game.learn_spell, game.learn_turns and
// game.learning; nothing is put into memorised_spells here.
void learn_spells() {
  if (hero.hero_class != heroclass::kPriest && hero.hero_class != heroclass::kMage &&
      hero.hero_class != heroclass::kCleric) {
    put_message("Spell learning not supported if you`re " + class_name(hero.hero_class) + ".", true);
    return;
  }
  int count = 0;
  // Slots 1 to 20 are counted; index 0 is not looked at.
  for (size_t i = 1; i <= 20; ++i)
    if (hero.memorised_spells[i] != 0) ++count;
  // A hero may hold level + 1 spells, so at level 2 with 3 memorised he is refused.
  const int places = hero.level + 1;
  if (count >= places) {
    put_message("You can`t remember more than " + std::to_string(places) + " spells!", true);
    return;
  }
  if (hero.learning_fatigue > 0) {
    put_message("You can`t learn the spells all the time!", true);
    put_message("Read after few hours.", true);
    return;
  }
  open_wide_window("AVAILABLE SPELLS:");
  using namespace pc::crt;
  gotoxy(5, 22);
  textcolor(kLightGreen);
  textbackground(kBlack);
  write("Number of spells you can learn: ");
  textcolor(kWhite);
  write(std::to_string(places - count));
  // Only known slots are listed, each on row k + 2 with its own slot letter, so gaps stay where
  // slots are empty.
  for (int k = 1; k <= 20; ++k) {
    if (hero.known_spells[size_t(k)] == 0) continue;
    gotoxy(5, k + 2);
    textcolor(kWhite);
    write(std::string(1, kSlotLetters[k - 1]) + ") ");
    textcolor(kLightCyan);
    write("\"" + effect_name(hero.known_spells[size_t(k)]) + "\"");
  }
  gotoxy(10, 23);
  textcolor(kWhite);
  write("Enter letter or ESC to exit: ");
  int chosen = 0;
  for (;;) {
    const int key = read_key_code();
    // Escape (27) or space leaves with nothing chosen; keys that match no known slot are ignored
    // and the wait goes on.
    if (key == 27 || key == ' ') break;
    if (pc::is_extended_key(key)) continue;
    for (int k = 1; k <= 20 && !chosen; ++k)
      if (key == kSlotLetters[k - 1] && hero.known_spells[size_t(k)] != 0) chosen = k;
    if (chosen) break;
  }
  restore_screen_box();
  if (!chosen) {
    put_message("Yuck.. learning, boring, yeah.", false);
    return;
  }
  game.learn_spell = hero.known_spells[size_t(chosen)];
  game.learn_turns = uint8_t(learning_turns(hero.level));
  game.learning = true;
  put_message("Learning... any key to stop...", false);
}

}  // namespace classic
