// Potions, spells, scrolls, wands and staffs, and the end of timed effects.
#include "classic/core/core_commands.h"

#include <algorithm>

#include "classic/core/game_state.h"
#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/magic_effects.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/speaker_tunes.h"
#include "platform/pc.h"

namespace classic {

// Stand-in: the hero drinks a chosen potion and its magic effect is applied.
void drink_potion() { not_available_yet(); }
// Stand-in: the hero casts a spell from memory and its magic effect is applied.
void cast_spell() { not_available_yet(); }
// Stand-in: the hero reads a chosen scroll and its magic effect is applied.
void read_scroll() { not_available_yet(); }
// Stand-in: the hero spends a charge of a chosen wand and its magic effect is applied.
void use_wand() { not_available_yet(); }
// Stand-in: the hero spends a charge of a chosen staff and its magic effect is applied.
void use_staff() { not_available_yet(); }

void end_magic_effect(int entry) {
  put_message("Something is happening... ", true);
  pc::crt::textcolor(pc::crt::kYellow);
  const int e = hero.effects[size_t(entry)];
  hero.effects[size_t(entry)] = 0;
  hero.effect_turns[size_t(entry)] = 0;
  if (e == effect::kUnmateriality) {
    // A probe only: stepping out of the rock is tested, never taken.
    bool free = false;
    for (const Direction& d : kDirections)
      if ((d.dx != 0 || d.dy != 0) && hero_step_test(d.word) == 1) free = true;
    if (free) {
      pc::crt::gotoxy(4, 5);
      pc::crt::write("You don`t feel light anymore.");
    } else {
      add_hero_effect(effect::kUnmateriality, 2);
      put_message("!", true);
      game.death_cause = "Choking inside compact material";
      hero_take_damage(1);
    }
  } else if (e == effect::kVisio) {
    const int n = game.visio_creature;
    game.visio_creature = 0;
    if (n != 0 && load_crd_record(n)) {
      current_creature.active = 1;
      save_crd_record(n);
      pc::crt::gotoxy(4, 5);
      pc::crt::write(creature_display_name(n) + " don`t hunt the unknown");
      pc::crt::gotoxy(4, 6);
      pc::crt::write("anymore. It notices you again...");
    }
    set_status_text("");
  } else if (e >= 1 && e <= 59) {
    const MagicEffect& row = kMagicEffects[size_t(e)];
    std::string text = row.end_text;
    for (size_t cut; !text.empty(); text = cut == std::string::npos ? "" : text.substr(cut + 1)) {
      cut = text.find('|');
      put_message(text.substr(0, cut), true);
    }
    if (e == effect::kWeakness) {
      hero.skill_short = hero.before_weakness[0];
      hero.skill_long = hero.before_weakness[1];
      hero.skill_defending = hero.before_weakness[2];
      hero.attributes[kStr] = hero.before_weakness[3];
    } else if (e == effect::kIncreaseSpeed) {
      hero.speed = uint8_t(std::max(0, hero.speed - 5));
    } else if (e == effect::kDecreaseSpeed) {
      hero.speed = uint8_t(std::min(255, hero.speed + 5));
    }
    if (row.end_status) set_status_text(row.end_status);
  }
  draw_hero_panel();
  redraw_map_window();
  play_sound_list("Music4");
  clear_pending_key();
}

}  // namespace classic
