// Horses: riding one, tying and untying it, and coming down from the saddle.
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_step.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

namespace {

void say(const std::string& text) { put_message(text, true); }

// The direction prompt of the horse commands: false on Escape; else the map
// is redrawn and the target set.
bool horse_direction(const std::string& line1, const std::string& line2) {
  const std::string word = choose_direction_word(line1, line2, "");
  if (word.empty()) return false;
  redraw_map_window();
  step_target(word);
  return true;
}

}  // namespace

// Needs an untied horse whose attitude is above 7 and not fleeing. Mounting stores the horse's
// number and marks its last creature record in the table kRemoved, so it leaves the map.
void ride_horse() {
  if (hero.riding) {
    say("You are already riding.");
    return;
  }
  if (!horse_direction("In which direction", "is your horse?")) return;
  const int n = creature_at_cell(step_state.target_x, step_state.target_y);
  // Only creatures in the horse or tied role count.
  if (n == 0 || !load_crd_record(n) || (current_creature.role != kRoleHorse && current_creature.role != kRoleTied)) {
    say("There is no horses...");
    return;
  }
  if (current_creature.role == kRoleTied) {
    say("The horse is tied...");
    return;
  }
  if (current_creature.attitude == kAttitudeFleeing || current_creature.attitude <= 7) {
    say("The horse doesn`t let you to ride with it.");
    return;
  }
  hero.riding = 1;
  hero.horse = uint16_t(n);
  // The walk ends at the first empty slot and keeps the last match, so any earlier record of the
  // same horse stays.
  int last = 0;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind == stuff::kCreature && m.value == n) last = i;
  }
  if (last) {
    MapStuff& m = map_stuff.slots[size_t(last)];
    m.kind = stuff::kRemoved;
    redraw_map_window();
  }
  say("You managed to climb on the saddle. You`re riding now.");
  pc::crt::textcolor(pc::crt::kYellow);
  pc::crt::textbackground(pc::crt::kBlue);
  pc::crt::gotoxy(1, 1);
  // The 42-character line goes on the top row in yellow on blue, and the background is set back to
  // black afterwards.
  pc::crt::write("\xC9" + std::string(40, char(205)) + "\xBB");
  pc::crt::textbackground(pc::crt::kBlack);
}

// The horse comes back as a fresh creature record carrying the hero's region, page and cell,
// placed in the first empty slot of the table.
void dismount_horse() {
  if (!hero.riding) {
    say("You`re not mounted.");
    return;
  }
  hero.riding = 0;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kEmpty) continue;
    m = MapStuff{};
    m.kind = stuff::kCreature;
    m.value = hero.horse;
    m.region_x = hero.region_x;
    m.region_y = hero.region_y;
    m.page_col = hero.page_col;
    m.page_row = hero.page_row;
    m.x = hero.x;
    m.y = hero.y;
    break;
  }
  redraw_map_window();
  say("You dismounted.");
}

// Unties a tied horse at once. Tying needs a place: outdoors, any target cell other than glyph
// 250, which terrain_text calls an empty area there; indoors, some step from the hero for which
// hero_step_test gives 2.
void tie_untie_horse() {
  if (!horse_direction("Tie/Untie to which ", "direction?")) return;
  const int n = creature_at_cell(step_state.target_x, step_state.target_y);
  if (n == 0 || !load_crd_record(n)) {
    say("Is there some damned mule there or what you are trying?");
    return;
  }
  if (current_creature.role != kRoleHorse && current_creature.role != kRoleTied) {
    say("That ain`t a horse! That is " + creature_display_name(n) + "!");
    return;
  }
  if (current_creature.role == kRoleTied) {
    say("Untied.");
    current_creature.role = kRoleHorse;
    save_crd_record(n);
    set_creature_mode(kAttitudeWarming, n);
    return;
  }
  bool place = false;
  if (game.outdoors) {
    place = page_cell(step_state.target_x, step_state.target_y) != 250;
  } else {
    const int tx = step_state.target_x, ty = step_state.target_y;
    // The || skips further tests after the first 2; the target is saved and put back because these
    // tests may change it.
    for (const char* w : {"p", "e", "i", "l", "ko", "ka", "lo", "lu"}) place = place || hero_step_test(w) == 2;
    step_state.target_x = uint8_t(tx);
    step_state.target_y = uint8_t(ty);
  }
  if (place) {
    // The record is loaded again so that current_creature holds horse n when the tied role is
    // saved.
    load_crd_record(n);
    current_creature.role = kRoleTied;
    save_crd_record(n);
    say("You tied the horse.");
  } else {
    say("You don`t find a place to tie your horse.");
  }
}

}  // namespace classic
