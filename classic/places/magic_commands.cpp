// Potions, spells, scrolls, wands and staffs.
#include "classic/places/magic_commands.h"

#include <algorithm>

#include "classic/core/creature_records.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_names.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/places/magic_effects.h"
#include "platform/pc.h"

namespace classic {

namespace {

// A recognised magic thing shows its effect in its name from now on.
void rename_after_use(int n, const char* prefix, int effect) {
  // The name changes only when the effect just applied marked itself as recognised. Each caller
  // clears that flag right before applying, so healing at full hit points keeps the old name.
  if (!game.effect_identified) return;
  load_thd_record(n);
  // The record is loaded again because effects may load other item records into the same
  // current_item buffer. The new name is cut to 30 characters.
  current_item.name = (prefix + effect_name(effect)).substr(0, 30);
  save_thd_record(n);
}

// The staff and the wand: a turn whether or not one was chosen.
void use_charged(const char* title, int type, int attribute, const char* failure, const char* prefix, bool wand) {
  game.time_passes = true;
  const int slot = choose_item_slot(title, type);
  if (slot == 0) return;
  const int n = hero.items[size_t(slot)];
  load_thd_record(n);
  // An empty staff or wand still costs the turn set above, with no attribute check and no
  // explosion.
  if (current_item.count < 1) {
    put_message("Nothing happens...", true);
    return;
  }
  // The staff checks intelligence and the wand wisdom. A failed check costs the turn but keeps the
  // charge.
  if (!d18_check(hero.attributes[size_t(attribute)])) {
    put_message(failure, true);
    return;
  }
  if (wand) {
    randomize();
    // The wand explodes only when roll(30) gives exactly 15. The slot is emptied with no charge
    // spent and no effect, yet 30 experience is gained.
    if (roll(30) == 15) {
      put_message("Cra-koom! Your wand expoleds... ", true);
      hero.items[size_t(slot)] = 0;
      hero.experience += 30;
      play_sound_list("BadHit");
      return;
    }
  }
  play_sound_list("Wand");
  const int effect = current_item.subtype;
  // A result below 1 ends the use with no effect and no experience.
  if (use_item_charge(slot) < 1) {
    put_message("Nothing happens.", true);
    return;
  }
  game.effect_identified = false;
  ovl_apply_magic_effect(effect);
  hero.experience += 25;
  rename_after_use(n, prefix, effect);
}

}  // namespace

void drink_potion() {
  const int slot = choose_item_slot("Drink which potion?", 2);
  redraw_map_window();
  if (slot == 0) {
    put_message("Aren`t you thirsty?", false);
    return;
  }
  const int n = hero.items[size_t(slot)];
  load_thd_record(n);
  const int effect = current_item.subtype;
  // The potion leaves the pack before its effect runs, so an effect that looks through carried
  // items does not find it.
  hero.items[size_t(slot)] = 0;
  game.time_passes = true;
  put_message("You uncork the bottle and start to drink ... ", false);
  // The line is shown once without waiting while the sound plays, then again as a waiting message.
  play_sound_list("Quaff");
  put_message("You uncork the bottle and start to drink ... ", true);
  game.effect_identified = false;
  ovl_apply_magic_effect(effect);
  rename_after_use(n, "Potion of ", effect);
}

void cast_spell() {
  // The class check comes before the selector, so no turn passes for other classes.
  if (hero.hero_class != heroclass::kPriest && hero.hero_class != heroclass::kMage &&
      hero.hero_class != heroclass::kCleric) {
    put_message(class_name(hero.hero_class) + "s can`t cast spells...", true);
    return;
  }
  const int place = choose_spell_slot("Which spell you want to cast");
  redraw_map_window();
  if (place == 0) return;
  game.time_passes = true;
  put_message("As you cast the spell, it disappears from your memory...", true);
  // Casting empties the memorised slot, so each memorised spell works once. Spells give no
  // experience and rename nothing.
  const int effect = hero.memorised_spells[size_t(place)];
  hero.memorised_spells[size_t(place)] = 0;
  game.effect_identified = false;
  ovl_apply_magic_effect(effect);
}

void read_scroll() {
  if (!game.outdoors && hero.light == 0) {
    put_message("You should have somekind of light source.", true);
    return;
  }
  // Reading takes no turn, so no turn's end redraws the map over the selector.
  const int slot = choose_item_slot("Read which scroll?", 6);
  redraw_map_window();
  if (slot == 0) {
    put_message("Can`t you read? Don`t shame :-)", false);
    return;
  }
  // The check comes before the scroll is taken, so failing keeps it.
  if (!d18_check(hero.attributes[kWis])) {
    put_message("This time you weren`t wise enough to read this scroll.", true);
    return;
  }
  play_sound_list("Magic");
  const int n = hero.items[size_t(slot)];
  load_thd_record(n);
  const int effect = current_item.subtype;
  // The scroll is gone before the confusion check, so a confused reader loses it with no effect.
  hero.items[size_t(slot)] = 0;
  if (hero_has_effect(effect::kConfusion)) {
    put_message("You are confused, so you aren`t able to read it correctly!", true);
    put_message("You read few weird words and that`s enought to vanish text from scroll", true);
    put_message("But nothing magical happens... so sad...", true);
    return;
  }
  game.effect_identified = false;
  ovl_apply_magic_effect(effect);
  hero.experience += 25;
  rename_after_use(n, "Scroll of ", effect);
}

// A staff never explodes in our game: its charges are its only limit.
void use_staff() {
  use_charged("Use which staff?", 8, kInt, "This time you weren`t intelligent enough to use this staff.", "Staff of ",
              false);
}

void use_wand() {
  // Wands are item type 3, test wisdom and may explode.
  use_charged("Use which wand?", 3, kWis, "This time you weren`t intelligent enough to use this wand.", "Wand of ", true);
}

}  // namespace classic
