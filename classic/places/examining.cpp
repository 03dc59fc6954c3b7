// Examining creatures and the hero`s own things.
#include <cmath>
#include <cstdlib>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

// Converts hit points to a percentage of the maximum, rounded to the nearest whole number, and
// returns the first band that the percentage exceeds. A maximum of zero or less counts as 0
// percent, which gives the last line. Example: 37 of 50 gives 74; that fails the 80 test, passes
// the 70 test, and returns the third line.
std::string creature_health_words(int hit_points, int max_hit_points) {
  const int p = max_hit_points > 0 ? int(std::lround(double(hit_points) / max_hit_points * 100)) : 0;
  if (p > 90) return "It looks very strong and heal.";
  if (p > 80) return "It looks heal, few scrathes only";
  if (p > 70) return "It has few little wounds";
  if (p > 60) return "It isn`t in its full strengths";
  if (p > 50) return "It looks like quite weak being.";
  if (p > 40) return "It has several wounds,it is weak";
  if (p > 30) return "It looks very damaged and weak";
  if (p > 20) return "It has awfull wounds all over its body";
  if (p > 10) return "Its almost dead.Wounds everywhere";
  return "Poor thing. It`s wounded,almost dead.";
}

// Compares the creature at (x, y) with the hero at (hx, hy). The two hostile tests cannot both
// hold, so at most one line comes back. Example with the hero at (10,10): a hostile creature at
// (5,5) is hunting, one at (9,9) is fighting, and one at (5,12) gives an empty list.
std::vector<std::string> attitude_lines(const std::string& name, int attitude, int x, int y, int hx, int hy) {
  std::vector<std::string> out;
  if (attitude == kAttitudeHostile && x < hx - 1 && y < hy - 1) out.push_back(name + " is hunting you.");
  if (attitude == kAttitudeHostile && x > hx - 2 && y > hy - 2) out.push_back(name + " is fighting you.");
  if (attitude == kAttitudeFleeing) out.push_back(name + " is escaping you.");
  if (attitude == kAttitudeServing) out.push_back(name + " is friendly.");
  return out;
}

namespace {

using namespace pc::crt;

// Sets the cursor before every write, so each caller picks the exact place of each line itself.
void at(int column, int row, const std::string& text) {
  gotoxy(column, row);
  write(text);
}

// Shows a thing's pages, or the plain line when it has none.
void pages_or_plain(int info, const std::string& plain) {
  // A nonzero info value names the pages to show; after them an empty message is put, with the
  // same second argument as the plain line.
  if (info != 0) {
    show_inf_pages(info);
    put_message("", true);
  } else {
    put_message(plain, true);
  }
}

// Looks through play slots 1 to kPlaySlots for items on the hero's current map page that lie at
// most one cell from (x, y) on both axes. It returns on the first one whose loaded record has the
// wanted type and subtype.
bool dice_player_near(int x, int y) {
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kItem || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (std::abs(m.x - x) >= 2 || std::abs(m.y - y) >= 2) continue;
    load_thd_record(m.value);
    // Each record load replaces current_item, so afterwards it holds the last item that was
    // checked.
    if (current_item.type == 5 && current_item.subtype == 10) return true;
  }
  return false;
}

// Fills the examine frame for creature n by rows: 3 name, 4 health, 5 weapons heading with weapons
// on 6–9, 10 armours heading with armours on 11–14, 16 attitude, 17 role and 18 dice.
void describe_creature(int n, int x, int y) {
  const std::string shown = creature_display_name(n);
  load_crd_record(n);
  // Works on a copy of the loaded record, so its fields stay fixed while the rest of the screen is
  // drawn.
  const CrdRecord c = current_creature;
  draw_wide_frame("EXAMINE CREATURE:");
  textcolor(kYellow);
  textbackground(kBlack);
  at(3, 3, "You see here a " + shown + ".");
  at(3, 4, creature_health_words(c.hit_points, c.max_hit_points));
  bool any = false;
  for (int k = 1; k <= 4; ++k)
    if (c.weapons[size_t(k - 1)] != 0) {
      any = true;
      at(3, 5 + k, weapon_name_of(c.weapons[size_t(k - 1)]));
    }
  at(3, 5, any ? "Creature has these weapons: " : "It doesn`t have any visible weapons.");
  any = false;
  for (int k = 1; k <= 4; ++k)
    if (c.armours[size_t(k - 1)] != 0) {
      any = true;
      at(3, 10 + k, armour_name_of(c.armours[size_t(k - 1)]));
    }
  at(3, 10, any ? "Creature has these armors: " : "It doesn`t have any visible armors.");
  // Every attitude line goes to row 16.
  for (const std::string& line : attitude_lines(c.name, c.attitude, x, y, hero.x, hero.y)) at(3, 16, line);
  std::string role_line;
  switch (c.role) {
    case kRoleAsleep: role_line = c.name + " is sleeping."; break;
    case kRoleSitting: role_line = c.name + " is sitting."; break;
    case kRoleWhore: role_line = "She is a whore!"; break;
    case kRoleShopkeeper: role_line = "He/She is shopkeeper."; break;
    case kRoleBarkeeper: role_line = "He/She is bartender."; break;
    case kRolePraying: role_line = "He/She is praying."; break;
    case kRoleBanker: role_line = "He/She is officer."; break;
    case kRoleChained: role_line = c.name + " is chained."; break;
    // Only these three roles lead to the dice check, whose line goes on row 18.
    case kRoleUnaware1: case kRoleUnaware2: case kRoleUnaware3:
      role_line = c.name + " hasn`t noticed ya.";
      if (dice_player_near(x, y)) at(3, 18, "It is playing a dice!");
      break;
    default: break;
  }
  if (!role_line.empty()) at(3, 17, role_line);
  // More pages are offered only when the creature has a talk value and the low bit of law_bytes[1]
  // is set.
  if (c.talk != 0 && (c.law_bytes[1] & 1)) {
    put_message("More info about " + c.name + " [y/n]? ", false);
    if (get_yes_no()) show_inf_pages(c.talk);
  } else {
    put_message("So, that`s it...", true);
  }
}

}  // namespace

// Examining takes no game time. Blindness, or no light in either light slot, ends it before any
// target is asked for. The loop lets the player examine one creature after another; it stops when
// targeting is cancelled or a chosen cell holds no creature.
void examine_target_creature() {
  game.time_passes = false;
  if (hero_has_effect(effect::kBlindness)) {
    put_message("Oh boy! You`re blind... Har har.", true);
    return;
  }
  if (hero.light == 0 && hero.second_light == 0) {
    put_message("You should have a light source.", true);
    return;
  }
  put_message("You must select your target (Some creature) now.", true);
  for (;;) {
    // The chosen cell is cleared before each choice, so a cancelled choice cannot leave the
    // previous cell behind.
    step_state.chosen_x = step_state.chosen_y = 0;
    choose_target_cell();
    if (!step_state.chose_target) return;
    const int x = step_state.chosen_x, y = step_state.chosen_y;
    // The cell is refused only when the screen shows no creature at its screen position and it
    // shares neither column nor row with the hero.
    if (!screen_shows_creature(screen_column_of(x), y + 1) && x != hero.x && y != hero.y) {
      put_message("There is no creatures...", true);
      return;
    }
    const int n = creature_at_cell(x, y);
    if (n == 0) {
      put_message("I see no creature there!", true);
      return;
    }
    game.looked_creature = uint16_t(n);
    describe_creature(n, x, y);
    // Redrawing clears the examine frame before the next target is chosen.
    redraw_map_window();
  }
}

void examine_own_items() {
  draw_wide_frame("EXAMINE:");
  textcolor(kYellow);
  gotoxy(10, 5);
  write_menu_line("1Weapons");
  gotoxy(10, 6);
  write_menu_line("2Armors");
  gotoxy(10, 7);
  write_menu_line("3Other Items");
  textcolor(kBrown);
  at(10, 9, "Examine What: ");
  int key = 0;
  while (key != 27 && key != '1' && key != '2' && key != '3') key = read_plain_key();
  if (key == 27) {
    redraw_map_window();
    put_message("What kind of trick was that?", false);
    return;
  }
  if (key == '1') {
    const int slot = choose_weapon_slot("Examine which weapon?");
    // A slot of 0 means nothing was chosen; a chosen slot holding 0 is empty.
    if (slot == 0 || hero.weapons[size_t(slot)] == 0) {
      put_message("Examine Uzi?", false);
      return;
    }
    load_wpd_record(hero.weapons[size_t(slot)]);
    pages_or_plain(current_weapon.info, "This is normal " + current_weapon.name + ".");
  } else if (key == '2') {
    const int slot = choose_armour_slot("Examine which armor?");
    if (slot == 0 || hero.armours[size_t(slot)] == 0) {
      put_message("Ok, then. No examining this time.", false);
      return;
    }
    load_ard_record(hero.armours[size_t(slot)]);
    pages_or_plain(current_armour.info, "This is normal " + current_armour.name + ".");
  } else {
    const int slot = choose_item_slot("Examine which item?", kAnyItemType);
    if (slot == 0 || hero.items[size_t(slot)] == 0) {
      put_message("Ok, then. No examining this time.", false);
      return;
    }
    load_thd_record(hero.items[size_t(slot)]);
    pages_or_plain(current_item.info, "This is just " + current_item.name + ".");
  }
}

}  // namespace classic
