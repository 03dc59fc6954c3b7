// Inventory and equipment: the selectors, the inventory and equipment windows,
// the wear/wield and take-off menus, a weapon's description and burning items.
#include "classic/core/inventory.h"

#include <algorithm>
#include <array>
#include <functional>
#include <span>
#include <vector>

#include "classic/core/core_commands.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/item_records.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/text_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

constexpr int kEscape = 27;
constexpr int kMostArmourLevel = 9;

// Filled slots move to the front in their order; the rest become 0.
template <class T>
void compact(std::span<T> slots) {
  // stable_partition keeps the filled slots in their order, and since every other slot holds 0,
  // the tail is all zeros: {0,5,0,3} becomes {5,3,0,0}. The selectors call this first so that the
  // listed letters run without gaps.
  std::stable_partition(slots.begin(), slots.end(), [](T v) { return v != 0; });
}

void frame(const std::string& title) {
  draw_wide_frame(title);
}

// The colour stays set after the write, so a following plain write (as in equipment_cmd) goes on
// in this colour unless it sets its own.
void write_at(int column, int row, uint8_t colour, const std::string& text) {
  gotoxy(column, row);
  textcolor(colour);
  write(text);
}

// One selector: the window, its slots by place, and what it accepts.
struct Selector {
  const char* window;
  int title_column;
  // Also bounds the keys: only the first count letters of kSlotLetters can pick a slot.
  int count;        // slots shown (1..count)
  // Only permits two columns; run_selector uses them just when more than twenty slots are listed.
  bool two_columns; // 21.. go to column 22
  std::function<int(int)> value;                // the slot's content
  std::function<std::string(int)> name;         // the name shown for a content
  // Asked only for nonzero contents; a content it refuses is not listed, and its letter is
  // answered as a wrong choice.
  std::function<bool(int)> accepts;             // content acceptable
  // When set, the hero panel is redrawn after the choice, before the map window comes back.
  bool redraws_panel;
};

// Lists what the selector accepts, each under its slot's own letter: one
// column with whole names, two (names cut to 16) only when more than twenty are
// listed. A letter of nothing listed is answered on the window, which stays.
int run_selector(const Selector& s, const std::string& title) {
  frame(s.window);
  textbackground(kBlack);
  write_at(s.title_column, 2, kLightGreen, title + ":");
  // Holds slot numbers, not list positions, so a skipped slot leaves a gap in the letters. For
  // example, if slot 3 is refused, slot 4 is still shown and picked as 'd'.
  std::vector<int> listed;
  for (int slot = 1; slot <= s.count; ++slot)
    if (s.value(slot) != 0 && s.accepts(s.value(slot))) listed.push_back(slot);
  constexpr size_t kRows = 20;
  const bool two_columns = s.two_columns && listed.size() > kRows;
  for (size_t i = 0; i < listed.size(); ++i) {
    const int slot = listed[i];
    // Entry i from 20 on goes to column 22, row 3 + (i − 20). Entry 20, the 21st listed, goes to
    // column 22, row 3, beside the first.
    const bool right = i >= kRows;
    write_at(right ? 22 : 3, 3 + int(i % kRows), kWhite, std::string(1, kSlotLetters[slot - 1]) + ") ");
    textcolor(kLightCyan);
    write(s.name(s.value(slot)).substr(0, two_columns ? 16 : 36));
  }
  if (listed.empty()) write_at(3, 3, kLightGray, "You have nothing to choose here.");
  write_at(2, 24, kWhite, "Enter letter or ESC to quit:");
  int chosen = 0;
  for (;;) {
    int key = read_plain_key();
    // Space cancels like Escape, and both answer 0.
    if (key == kEscape || key == ' ') break;
    // Searches only the first count letters. For example, with count 10, 'b' finds offset 1, so
    // slot 2, while 'k' finds nothing.
    const char* at = key ? std::char_traits<char>::find(kSlotLetters, size_t(s.count), char(key)) : nullptr;
    const int slot = at ? int(at - kSlotLetters) + 1 : 0;
    if (slot != 0 && std::find(listed.begin(), listed.end(), slot) != listed.end()) {
      chosen = slot;
      break;
    }
    // The complaint stays on row 23 and the loop waits for another key; only a listed letter,
    // Escape or Space ends it.
    write_at(2, 23, kLightRed, "Choose a letter of the list, or ESC.");
  }
  if (s.redraws_panel) draw_hero_panel();
  // Whatever was chosen, what follows is told over the map, not over the list.
  give_back_map_window();
  return chosen;
}

// The spans start at index 1 so that a slot number is also the array index in hero's lists.
std::span<int16_t> item_slots() { return std::span(hero.items).subspan(1, 40); }
std::span<int16_t> weapon_slots() { return std::span(hero.weapons).subspan(1, 40); }
std::span<int16_t> carried_armour_slots() { return std::span(hero.armours).subspan(1, kCarriedArmours); }
// Worn armour is kept in the same array as carried armour, from kFirstWornArmour through
// kLastWornArmour.
std::span<int16_t> worn_armour_slots() { return std::span(hero.armours).subspan(kFirstWornArmour, kLastWornArmour - kFirstWornArmour + 1); }

// The first empty slot of first..last of a list, 0 when all are full.
template <size_t N>
int first_empty(const std::array<int16_t, N>& slots, int first, int last) {
  // first and last are array indices, and both are included.
  for (int i = first; i <= last; ++i)
    if (slots[size_t(i)] == 0) return i;
  return 0;
}

void raise_armour_level(int by) {
  // The sum is taken in int before the cap, so it cannot wrap in the uint8_t. For example, level 7
  // raised by protection 4 gives 11, which is stored as 9.
  int level = hero.armour_level + by;
  hero.armour_level = uint8_t(std::min(level, kMostArmourLevel));
}

}  // namespace

int choose_item_slot(const std::string& title, int type) {
  compact(item_slots());
  return run_selector({.window = "SELECT ITEM",
                       .title_column = 10,
                       .count = 40,
                       .two_columns = true,
                       .value = [](int slot) { return int(hero.items[size_t(slot)]); },
                       .name = item_name_of,
                       .accepts =
                           [type](int n) {
                             // Loads the record into current_item. item_name_of also loads it
                             // while the list is drawn, so after the selector current_item holds
                             // the last record touched, not the chosen one; callers must load the
                             // chosen slot again.
                             load_thd_record(n);
                             // kAnyItemType or 255 lists any record with a name. Any other type
                             // lists only items of exactly that type.
                             if (type == kAnyItemType || type == 255) return !current_item.name.empty();
                             return current_item.type == type;
                           },
                       .redraws_panel = false},
                      title);
}

int choose_spell_slot(const std::string& title) {
  compact(std::span(hero.memorised_spells).subspan(1, 20));
  return run_selector({.window = "SELECT SPELL",
                       .title_column = 10,
                       .count = 20,
                       .two_columns = false,
                       .value = [](int slot) { return int(hero.memorised_spells[size_t(slot)]); },
                       .name = effect_name,
                       .accepts = [](int) { return true; },
                       .redraws_panel = false},
                      title);
}

int choose_weapon_slot(const std::string& title) {
  compact(weapon_slots());
  return run_selector({.window = "SELECT WEAPON",
                       .title_column = 8,
                       .count = 40,
                       .two_columns = true,
                       .value = [](int slot) { return int(hero.weapons[size_t(slot)]); },
                       .name = weapon_name_of,
                       .accepts = [](int) { return true; },
                       .redraws_panel = true},
                      title);
}

int choose_armour_slot(const std::string& title) {
  compact(carried_armour_slots());
  return run_selector({.window = "SELECT ARMOR",
                       .title_column = 10,
                       .count = kCarriedArmours,
                       .two_columns = false,
                       .value = [](int slot) { return int(hero.armours[size_t(slot)]); },
                       .name = armour_name_of,
                       .accepts = [](int) { return true; },
                       .redraws_panel = true},
                      title);
}

int choose_worn_armour_slot(const std::string& title) {
  compact(worn_armour_slots());
  // The selector numbers the worn slots from 1, and value maps slot s to armour index
  // kFirstWornArmour − 1 + s.
  int chosen = run_selector({.window = "SELECT ARMOR TO TAKE OFF",
                             .title_column = 10,
                             .count = 10,
                             .two_columns = false,
                             .value = [](int slot) { return int(hero.armours[size_t(kFirstWornArmour - 1 + slot)]); },
                             .name = armour_name_of,
                             .accepts = [](int) { return true; },
                             .redraws_panel = true},
                            title);
  // Maps the choice back to the armours index, so 1 answers kFirstWornArmour itself and 3 answers
  // kFirstWornArmour + 2. Escape stays 0.
  return chosen ? kFirstWornArmour - 1 + chosen : 0;
}

void list_items() {
  frame("ITEMS");
  textbackground(kBlack);
  // Not compacted here, so an empty slot leaves its row blank. Slots 1..20 fill rows 3..22 in
  // column 3.
  for (int slot = 1; slot <= 20; ++slot) {
    if (hero.items[size_t(slot)] == 0) continue;
    write_at(3, 2 + slot, kWhite, item_name_of(hero.items[size_t(slot)]).substr(0, 38));
  }
  // Slot 21 goes to row 3 in the right column, with names cut to 17 after a leading space.
  for (int slot = 21; slot <= 40; ++slot) {
    if (hero.items[size_t(slot)] == 0) continue;
    write_at(21, slot - 18, kWhite, " " + item_name_of(hero.items[size_t(slot)]).substr(0, 17));
  }
}

void list_weapons() {
  frame("WEAPONS");
  textbackground(kBlack);
  for (int slot = 1; slot <= 40; ++slot) {
    if (hero.weapons[size_t(slot)] == 0) continue;
    std::string name = weapon_name_of(hero.weapons[size_t(slot)]);
    // A record named "None" counts as no weapon and is skipped, leaving its row blank.
    if (name == "None") continue;
    bool right = slot > 20;
    write_at(right ? 22 : 3, 2 + (right ? slot - 20 : slot), kWhite, name.substr(0, right ? 17 : 18));
  }
  write_at(3, 24, kLightCyan, "Arrows: " + std::to_string(hero.arrows));
}

void list_armours() {
  frame("ARMORS");
  textbackground(kBlack);
  // Only the carried slots are listed; worn pieces are shown by equipment_cmd.
  for (int slot = 1; slot <= kCarriedArmours; ++slot) {
    if (hero.armours[size_t(slot)] == 0) continue;
    std::string name = armour_name_of(hero.armours[size_t(slot)]);
    if (name == "None") continue;
    write_at(3, 2 + slot, kWhite, name.substr(0, 38));
  }
}

void inventory_cmd() {
  // The box is saved once, and each pass of the loop redraws the menu over it.
  save_screen_box(1, 1, 42, 24);
  for (;;) {
    frame("INVENTORY");
    const char* lines[] = {"1List weapons", "2List armors", "3List other items", "4List all stuffs"};
    for (int i = 0; i < 4; ++i) {
      gotoxy(12, 4 + i);
      write_menu_line(lines[i]);
    }
    write_at(12, 9, kBrown, "Select (ESC Quits): ");
    int key = 0;
    do key = read_plain_key();
    while (key != kEscape && (key < '1' || key > '4'));
    if (key == kEscape) break;
    clear_wide_frame_inside();
    if (key == '1') list_weapons();
    if (key == '2') list_armours();
    if (key == '3') list_items();
    // The three lists are shown in turn, each waiting on "Tap a key" before the frame is cleared
    // for the next.
    if (key == '4') {
      list_weapons();
      put_message("Tap a key", true);
      clear_wide_frame_inside();
      list_armours();
      put_message("Tap a key", true);
      clear_wide_frame_inside();
      list_items();
    }
    put_message("Here you are", true);
  }
  if (game.session_state != kOverlayBusy) restore_screen_box();
}

void equipment_cmd() {
  save_screen_box(1, 1, 42, 24);
  frame("EQUIPMENT");
  write_at(4, 3, kLightBlue, "Current armors:");
  // Each worn slot has its own row, slot − 6. A record whose place is outside 1..11 is shown with
  // empty brackets.
  for (int slot = kFirstWornArmour; slot <= kLastWornArmour; ++slot) {
    int n = hero.armours[size_t(slot)];
    if (n == 0) continue;
    load_ard_record(n);
    std::string place = current_armour.place >= 1 && current_armour.place <= 11
                            ? kArmourPlaces[current_armour.place]
                            : "";
    write_at(4, slot - 6, kGreen, current_armour.name + " [" + place + "]");
  }
  write_at(4, 18, kLightBlue, "Current weapons:");
  write_at(4, 19, kYellow, "Primary Weapon   : ");
  textcolor(kGreen);
  write(hero.first_weapon ? weapon_name_of(hero.first_weapon) : "");
  write_at(4, 20, kYellow, "Secondary Weapon : ");
  textcolor(kGreen);
  write(hero.second_weapon ? weapon_name_of(hero.second_weapon) : "");
  write_at(4, 21, kRed, "Arrows           : ");
  textcolor(kGreen);
  write(std::to_string(hero.arrows));
  put_message("", true);
  restore_screen_box();
}

void wield_weapon() {
  // Loops so that several weapons can be wielded in one visit; the moved weapon's slot is emptied
  // and closed up by the next selector.
  for (;;) {
    int slot = choose_weapon_slot("Select weapon you want to wield");
    if (slot == 0) return;
    if (hero.first_weapon && hero.second_weapon) {
      put_message("Take some weapon off first...", true);
      restore_screen_box();
      return;
    }
    (hero.first_weapon == 0 ? hero.first_weapon : hero.second_weapon) = hero.weapons[size_t(slot)];
    hero.weapons[size_t(slot)] = 0;
  }
}

void wear_armour() {
  for (;;) {
    int slot = choose_armour_slot("Select armor you want to wear");
    if (slot == 0) return;
    const int16_t chosen = hero.armours[size_t(slot)];
    load_ard_record(chosen);
    // Copied, because the worn-place check below reloads current_armour for each worn piece.
    const ArdRecord armour = current_armour;
    for (int worn = kFirstWornArmour; worn <= kLastWornArmour; ++worn) {
      if (hero.armours[size_t(worn)] == 0) continue;
      load_ard_record(hero.armours[size_t(worn)]);
      // Only one piece per place may be worn; a match stops the whole action before anything
      // moves.
      if (current_armour.place == armour.place) {
        put_message("Take your " + current_armour.name + " off first.", true);
        return;
      }
    }
    // A piece heavier than the hero's present speed is refused, since wearing it would take more
    // speed than he has.
    if (armour.weight > hero.speed) {
      put_message("You are wearing too much armors - you cab hardly walk!", true);
      return;
    }
    int into = first_empty(hero.armours, kFirstWornArmour, kLastWornArmour);
    hero.armours[size_t(slot)] = 0;
    // The chosen piece's carried slot was just emptied, so the displaced piece can always go
    // there.
    if (into == 0) {
      // A full set: the last worn piece comes off in its place, and gives back
      // what it took.
      into = kLastWornArmour;
      int16_t old = hero.armours[size_t(into)];
      load_ard_record(old);
      hero.armours[size_t(slot)] = old;
      change_hero_speed(current_armour.weight);
      // Undoes the old piece's weight and protection. For example, if the old piece had weight 3
      // and protection 2, speed rises by 3 and armour level rises by 2, up to 9.
      raise_armour_level(current_armour.protection);
    }
    hero.armours[size_t(into)] = chosen;
    change_hero_speed(-armour.weight);
    // Dressing time grows by protection + 2; for example, protection 3 adds 5 turns.
    game.dressing_turns = uint8_t(game.dressing_turns + armour.protection + 2);
    draw_hero_panel();
    // Wearing lowers armour level by the protection, never below 0. For example, level 5 with
    // protection 3 gives 2; with protection 7 it gives 0.
    int level = hero.armour_level - armour.protection;
    hero.armour_level = uint8_t(std::max(level, 0));
    draw_hero_panel();
  }
}

void wear_wield_menu() {
  save_screen_box(1, 1, 42, 24);
  for (;;) {
    frame("WEAR/WIELD ITEMS");
    gotoxy(5, 5);
    write_menu_line("1Wield Weapons");
    gotoxy(5, 6);
    write_menu_line("2Wear Armors");
    write_at(5, 8, kBrown, "Select: ");
    int key = 0;
    do key = read_plain_key();
    while (key != kEscape && key != '1' && key != '2' && key != '?');
    if (key == kEscape) break;
    if (key == '1') wield_weapon();
    if (key == '2') wear_armour();
  }
  draw_hero_panel();
  restore_screen_box();
}

void take_off_armour() {
  for (;;) {
    int slot = choose_worn_armour_slot("Take Off Which Armor");
    if (slot == 0) return;
    // Taking off needs a free carried slot; with none, nothing moves.
    int into = first_empty(hero.armours, 1, kCarriedArmours);
    if (into == 0) {
      put_message("You carry too much armors!", true);
      return;
    }
    int16_t n = hero.armours[size_t(slot)];
    hero.armours[size_t(into)] = n;
    hero.armours[size_t(slot)] = 0;
    load_ard_record(n);
    // Mirrors wear_armour: the weight goes back into speed, the protection raises armour level
    // (capped at 9), and undressing takes protection + 1 turns.
    change_hero_speed(current_armour.weight);
    raise_armour_level(current_armour.protection);
    game.undressing_turns = uint8_t(game.undressing_turns + current_armour.protection + 1);
    draw_hero_panel();
  }
}

void take_off_menu() {
  save_screen_box(1, 1, 42, 24);
  // Moves a wielded weapon into the first free weapon slot 1..40. With all 40 full it answers
  // false and the weapon stays in the hand.
  auto put_away = [](int16_t& wielded) {
    int into = first_empty(hero.weapons, 1, 40);
    if (into == 0) return false;
    hero.weapons[size_t(into)] = wielded;
    wielded = 0;
    return true;
  };
  for (;;) {
    frame("TAKE OFF AN ITEM");
    auto held = [](int16_t n) { return n ? weapon_name_of(n).substr(0, 18) : std::string(); };
    gotoxy(3, 4);
    write_menu_line("0All Weapons");
    gotoxy(3, 5);
    write_menu_line("11st Weapon [ " + held(hero.first_weapon) + " ]");
    gotoxy(3, 6);
    write_menu_line("22nd Weapon [ " + held(hero.second_weapon) + " ]");
    gotoxy(3, 7);
    write_menu_line("3Some Armors");
    write_at(3, 9, kBrown, "Select: ");
    int key = 0;
    do key = read_plain_key();
    while (key != kEscape && (key < '0' || key > '3'));
    if (key == kEscape) break;
    if (key == '0') {
      if (hero.first_weapon && !put_away(hero.first_weapon))
        put_message("You have too much weapons! Can`t take off 1st weapon!", true);
      if (hero.second_weapon && !put_away(hero.second_weapon))
        put_message("You have too much weapons! Can`t take off 2nd weapon!", true);
      draw_hero_panel();
    }
    if (key == '1' || key == '2') {
      int16_t& wielded = key == '1' ? hero.first_weapon : hero.second_weapon;
      if (wielded && !put_away(wielded)) put_message("You carry too much weapons!", true);
      draw_hero_panel();
    }
    if (key == '3') take_off_armour();
  }
  restore_screen_box();
  // Told after the box is restored, and only when more than one undressing turn is pending.
  if (game.undressing_turns > 1) put_message("Taking off armors - wait ... ", false);
}

void describe_weapon(int n) {
  load_wpd_record(n);
  // The weapon's values are copied before the three messages are written.
  const WpdRecord w = current_weapon;
  put_message("This is " + std::string(w.magical ? "magical" : "normal") + " " + w.name + ".", true);
  // damage_die is the top of the range; for example, 8 gives "Normal damage is 1-8."
  put_message("Normal damage is 1-" + std::to_string(w.damage_die) + ".", true);
  put_message("Bonuses are +" + std::to_string(w.to_hit) + " to hit and +" + std::to_string(w.damage_bonus) +
                  " to damage.",
              true);
}

void items_catch_fire() {
  // Set before anything burns, so the cause is already "fire" whatever follows.
  game.death_cause = "fire";
  // At most 200 picks. An empty slot or an item of a type that does not burn is skipped without
  // ending the search.
  for (int tries = 0; tries < 200; ++tries) {
    int slot = roll(40);
    int16_t n = hero.items[size_t(slot)];
    if (n == 0) continue;
    load_thd_record(n);
    // Types 2, 6 and 8 burn; every other type is left alone.
    const char* how = current_item.type == 2   ? " boils and explodes!"
                      : current_item.type == 6 ? " catches the fire and burns!"
                      : current_item.type == 8 ? " starts to smoulder and becomes useless!"
                                               : nullptr;
    if (!how) continue;
    hero.items[size_t(slot)] = 0;
    put_message("Your " + current_item.name + how, true);
    // After each burned item the fire stops when random_below(2) answers 0; otherwise it keeps
    // picking.
    if (random_below(2) == 0) return;
  }
}

}  // namespace classic
