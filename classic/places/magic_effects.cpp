// What each magic effect does. The table below is the one place that says, per
// number, its family, what it does, how long it lasts and how it ends; the
// effect operation dispatches on it and the end of a timed effect reads it.
#include "classic/places/magic_effects.h"

#include <algorithm>
#include <string>
#include <vector>

#include "classic/core/creature_movement.h"
#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/directions.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/inventory.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/rumour_file.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/wounding.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {

// The turns are 1 plus random_below of the table's base turns, capped at 255. A base below 1 is
// raised to 1, so random_below never gets 0 or a negative count.
int effect_duration(int effect) {
  return std::min(255, 1 + random_below(std::max(1, effect_base_turns(effect))));
}

namespace {

void say(const std::string& text) { put_message(text, true); }
// This sets the flag that the callers in magic_commands clear before applying an effect;
// rename_after_use reads it to decide whether the item's name now shows the effect.
void known() { game.effect_identified = true; }

// ---- Timed, on the hero ----

// The effect on the list, its words said and, when it has one, its word on the status line.
void start_timed(int effect, const std::string& text) {
  // Each timed effect gets its own random length from its row's base turns.
  add_hero_effect(effect, effect_duration(effect));
  say(text);
  // Rows without a status word leave the status line as it is.
  if (const char* status = kMagicEffects[size_t(effect)].status) set_status_text(status);
  known();
}

void invisibility() { start_timed(effect::kInvisibility, "Your skin tingles and fades: you are invisible!"); }
void poison() { start_timed(effect::kPoison, "You feel sick -- you are poisoned!"); }
void unmateriality() { start_timed(effect::kUnmateriality, "You feel light: your body goes thin as mist."); }
// The values fall at the next turn's update, which keeps what they were.
void weakness() {
  start_timed(effect::kWeakness, "Your arms hang heavy: you feel weak.");
}
// The effect list lays the speed's change on (hero_effects), once however often cast.
void increase_speed() { start_timed(effect::kIncreaseSpeed, "You feel yourself speed up."); }
void decrease_speed() { start_timed(effect::kDecreaseSpeed, "You feel yourself slow down."); }
void magical_shield() {
  start_timed(effect::kMagicalShield, "A shining ring forms around your body.");
}
void alarm() { start_timed(effect::kAlarm, "You hear a little \"Clinc\"... something keeps watch for you."); }
void visio() {
  // The target is the creature the hero last looked at. 0 there means nobody, and then no timed
  // effect starts.
  int n = game.looked_creature;
  const int before = game.visio_creature;
  // If Visio is already hiding a different creature, that one gets its saved active flag back
  // before the new one is hidden.
  if (n != 0 && before != 0 && before != n && load_crd_record(before)) {
    // The one hidden from before gets its flag back: only one is hidden at a time.
    current_creature.active = game.visio_was_active;
    save_crd_record(before);
    game.visio_creature = 0;
  }
  if (n == 0 || !load_crd_record(n)) {
    say("You feel watched for a moment, but there is nobody to hide from.");
    return;
  }
  // The active flag is saved only for a newly hidden creature. Recasting on the same creature
  // would otherwise save the 0 set below as its original flag, and it would stay inactive when
  // Visio ends.
  if (game.visio_creature != n) game.visio_was_active = current_creature.active;
  current_creature.active = 0;
  save_crd_record(n);
  // end_magic_effect reads this number to give the creature its flag back.
  game.visio_creature = uint16_t(n);
  start_timed(effect::kVisio, creature_display_name(n) + " loses sight of you.");
}
void reverse_control() {
  start_timed(effect::kReverseControl, "Your legs feel strange: they go where they will.");
}
void confusion() { start_timed(effect::kConfusion, "The world spins around you: you are confused."); }
void resist_fire() { start_timed(effect::kResistFire, "Your body turns cool: fire will hurt you less."); }
void booze() { start_timed(effect::kBooze, "Hic! Your head swims: you are drunk."); }
void greasy_fingers() { start_timed(effect::kGreasyFingers, "Your fingers turn greasy and slippery."); }
void hiccup() { start_timed(effect::kHiccup, "Hic! Hic! A hiccup attack begins."); }
void groin_louse() { start_timed(effect::kGroinLouse, "Something tickles in your genitals: groin louses!"); }
void levitation() { start_timed(effect::kLevitation, "You rise gently from the ground and float."); }
void beer() {
  // The drink lasts 1 plus random_below(5) turns. It skips start_timed, so no status word appears
  // and the booze row's base turns are not used.
  add_hero_effect(effect::kBooze, 1 + random_below(5));
  say("A fine beer! You feel a little tipsy.");
  known();
}

// ---- At once, on the hero ----

void gain_ability() {
  // The names follow the attribute indices 0 to 6, so kNames[a] names hero.attributes[a].
  static constexpr const char* kNames[] = {"WIS", "AGI", "STR", "CHA", "INT", "EXA", "PHY"};
  std::vector<int> open;
  // Only attributes below 25 can rise. One at 24 goes to 25 and is then left out of later picks.
  for (int a = 0; a < 7; ++a)
    if (hero.attributes[size_t(a)] < 25) open.push_back(a);
  // With every attribute at 25 or above, nothing changes and the effect stays unrecognised.
  if (open.empty()) {
    say("You feel nothing new: you are already as able as can be.");
    return;
  }
  int a = open[size_t(random_below(int(open.size())))];
  ++hero.attributes[size_t(a)];
  say(std::string("You feel more able: your ") + kNames[a] + " rises to " + std::to_string(hero.attributes[size_t(a)]) +
      ".");
  known();
}
void healing() {
  // At full hit points nothing changes, and the potion or scroll keeps its unknown name.
  if (hero.hit_points >= hero.max_hit_points) {
    say("You feel warm for a moment.");
    return;
  }
  // The gain is 5 plus roll(10), capped at the maximum. For example, 20 of 30 hit points with a
  // roll of 10 gives 35, which is cut to 30.
  hero.hit_points = uint8_t(std::min(int(hero.max_hit_points), hero.hit_points + 5 + roll(10)));
  say("Your wounds close: you feel much better.");
  known();
}
// These are the item types the selectors in magic_commands use for potions (2), wands (3), scrolls
// (6) and staffs (8).
bool is_magic_type(uint8_t type) { return type == 2 || type == 3 || type == 6 || type == 8; }
void lose_magical_item() {
  std::vector<int> magic;
  // Each carried item's record is loaded into current_item, so that buffer holds the last one
  // checked afterwards.
  for (int s = 1; s <= 40; ++s)
    if (hero.items[size_t(s)] != 0) {
      load_thd_record(hero.items[size_t(s)]);
      if (is_magic_type(current_item.type)) magic.push_back(s);
    }
  if (magic.empty()) {
    say("Your pack feels lighter for a moment, then not.");
    return;
  }
  int s = magic[size_t(random_below(int(magic.size())))];
  // The name is read before the slot is cleared.
  std::string name = item_name_of(hero.items[size_t(s)]);
  hero.items[size_t(s)] = 0;
  say("Your " + name + " vanishes into thin air!");
  known();
}
bool free_floor(int x, int y) {
  // A cell qualifies only if it is plain or lit floor with no creature, no map stuff and not the
  // hero's own cell.
  uint8_t c = page_cell(x, y);
  return (c == mapchar::kFloor || c == mapchar::kLitFloor) && creature_at_cell(x, y) == 0 &&
         !map_stuff_exists_at(uint8_t(x), uint8_t(y)) && !(x == hero.x && y == hero.y);
}
// The hero lands only where he could have walked without a key, so a spell
// never shuts him in a room whose key he lacks, nor lets him past its door.
void teleport() {
  // reach is indexed [x][y], in page cells from 1.
  const WalkableCells reach = cells_walkable_without_key();
  std::vector<std::pair<int, int>> cells;
  for (int y = 1; y <= kPageRows; ++y)
    for (int x = 1; x <= kPageColumns; ++x)
      if (reach[size_t(x)][size_t(y)] && free_floor(x, y)) cells.emplace_back(x, y);
  if (cells.empty()) {
    say("The air shimmers around you, but you stay where you are.");
    return;
  }
  auto [x, y] = cells[size_t(random_below(int(cells.size())))];
  const int left_x = hero.x, left_y = hero.y;
  hero.x = uint8_t(x);
  hero.y = uint8_t(y);
  redraw_map_window();
  // He is gone from where he stood.
  clear_page_cell(left_x, left_y);
  say("The world blurs: you stand somewhere else!");
  known();
}
void remove_curse() {
  bool any = false;
  // Every effect slot holding one of these curses is ended through end_magic_effect, so each one
  // prints its own end text and updates the status line and speed.
  for (int e : {effect::kWeakness, effect::kReverseControl, effect::kConfusion, effect::kBooze, effect::kGreasyFingers,
                effect::kHiccup, effect::kGroinLouse})
    for (int i = 1; i <= kEffectSlots; ++i)
      if (hero.effects[size_t(i)] == e) {
        end_magic_effect(i);
        any = true;
      }
  // With no curse found, the effect stays unrecognised.
  if (!any) {
    say("You feel blessed, but no curse was on you.");
    return;
  }
  known();
}
void remove_poison() {
  if (!hero_has_effect(effect::kPoison)) {
    say("You feel clean inside.");
    return;
  }
  while (hero_has_effect(effect::kPoison)) remove_hero_effect(effect::kPoison);
  set_status_text("You don`t feel poisoned anymore.");
  say("The poison leaves your body.");
  known();
}
void fire() {
  // The damage is 2 plus roll(6), halved with integer division under Resist Fire. For example, 7
  // becomes 3.
  int damage = 2 + roll(6);
  if (hero_has_effect(effect::kResistFire)) damage /= 2;
  say("Flames burst around you!");
  known();
  // The cause is set before the damage, so a fatal burn records it.
  game.death_cause = "Burned by magical fire";
  hero_take_damage(uint8_t(damage));
  // Carried items are exposed to the fire after the hero is hurt.
  items_catch_fire();
}
void food() {
  hero.hunger = 0;
  say("A warm feeling fills your belly: you are not hungry at all.");
  known();
}
void water() {
  say("It tastes of plain water. Refreshing.");
  known();
}
void vomiting() {
  // Higher hunger is hungrier, since food sets it to 0. Throwing up adds 1000, capped at 65535.
  hero.hunger = uint16_t(std::min(65535, hero.hunger + 1000));
  say("Your stomach turns and you throw up. You feel empty.");
  known();
}
void rumor() {
  std::string line = pick_rumour_line();
  // An empty rumour line leaves the effect unrecognised.
  if (line.empty()) {
    say("Voices whisper in your head, too low to hear.");
    return;
  }
  say("A voice whispers: " + line);
  known();
}
void sleep_now() {
  say("You feel very sleepy...");
  // The effect is marked known and the message shown before the hero falls asleep.
  known();
  sleep_hero();
}
void identify_weapon() {
  const int slot = choose_weapon_slot("Identify which weapon?");
  // Cancelling the choice leaves the effect unrecognised.
  if (slot == 0) return;
  describe_weapon(hero.weapons[size_t(slot)]);
  known();
}

// ---- Things ----

// Quality 0 is good food: the rot, the poison and the rest go out of it.
void refine_food() {
  const int slot = choose_item_slot("Refine which food?", kFoodItemType);
  if (slot == 0) {
    say("Your food smells for a moment, then not.");
    return;
  }
  const int n = hero.items[size_t(slot)];
  load_thd_record(n);
  // The change goes into the item's record, so every reference to item n sees the refined food.
  current_item.subtype = 0;
  save_thd_record(n);
  say("Your " + current_item.name + " smells fresh and good.");
  known();
}
void enchant_weapon() {
  // Only the first weapon is enchanted. With none, the hands glow and nothing is recognised.
  int n = hero.first_weapon;
  if (n == 0) {
    say("Your hands glow for a moment.");
    return;
  }
  load_wpd_record(n);
  WpdRecord& w = current_weapon;
  // Both bonuses rise by 1, capped at 255.
  w.to_hit = uint8_t(std::min(255, w.to_hit + 1));
  w.damage_bonus = uint8_t(std::min(255, w.damage_bonus + 1));
  w.magical = 1;
  // Any earlier " [+" suffix is cut off first, so enchanting "Sword [+1+1]" gives "Sword [+2+2]"
  // rather than a second suffix. A name without the suffix is kept whole. The result is cut to 20
  // characters.
  std::string base = w.name.substr(0, w.name.find(" [+"));
  w.name = (base + " [+" + std::to_string(w.to_hit) + "+" + std::to_string(w.damage_bonus) + "]").substr(0, 20);
  save_wpd_record(n);
  say("Your " + base + " glows blue: it is now " + w.name + ".");
  known();
}
bool wears_armour() {
  // Only the worn slots count; carried spare armour is never offered.
  for (int s = kFirstWornArmour; s <= kLastWornArmour; ++s)
    if (hero.armours[size_t(s)] != 0) return true;
  return false;
}
void enchant_armour() {
  // The selector opens only when something is worn; otherwise s stays 0.
  int s = wears_armour() ? choose_worn_armour_slot("Enchant which armour?") : 0;
  if (s == 0) {
    say("Your skin glows for a moment.");
    return;
  }
  int n = hero.armours[size_t(s)];
  load_ard_record(n);
  current_armour.protection = uint8_t(std::min(255, current_armour.protection + 1));
  save_ard_record(n);
  // A lower armour level is better (9 is none), so each enchantment lowers it by 1, stopping at 0.
  if (hero.armour_level > 0) --hero.armour_level;
  say("Your " + current_armour.name + " glows: it protects you better.");
  known();
}
void destroy_armour() {
  int s = wears_armour() ? choose_worn_armour_slot("Which armour crumbles?") : 0;
  if (s == 0) {
    say("Your skin itches for a moment.");
    return;
  }
  int n = hero.armours[size_t(s)];
  // The record is loaded before the slot is emptied, so its protection and weight are still known
  // below.
  load_ard_record(n);
  hero.armours[size_t(s)] = 0;
  // The level goes back up by the armour's protection, but never past 9.
  hero.armour_level = uint8_t(std::min(9, hero.armour_level + current_armour.protection));  // 9: no armour at all
  change_hero_speed(current_armour.weight);  // what wearing it took
  say("Your " + current_armour.name + " crumbles to dust!");
  known();
}

// ---- The map ----

// The page cell one step in a chosen direction; false on Escape.
bool chosen_cell(const std::string& prompt, int& x, int& y) {
  std::string word = choose_direction_word(prompt, "", "");
  if (word.empty()) return false;
  // step_target fills step_state with the cell one step from the hero in the chosen word's
  // direction.
  step_target(word);
  x = step_state.target_x;
  y = step_state.target_y;
  // A cell off the page counts the same as Escape.
  return x >= 1 && x <= kPageColumns && y >= 1 && y <= kPageRows;
}
// Nothing is built or raised where the hero stands: the magic goes to waste,
// as on any cell it cannot work on.
bool refused_under_hero(int x, int y) {
  if (x != hero.x || y != hero.y) return false;
  say("You stand there yourself: the magic finds no place to work.");
  return true;
}
// Whether anything lies or stands on cell (x, y) of the hero's page that a
// wall or water would bury: things, gold, chests, fixtures and markers.
bool something_at(int x, int y) {
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    // Occupied slots come first, so the first empty slot ends the scan.
    if (m.kind == stuff::kEmpty) break;
    if (m.x != x || m.y != y || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    // Outdoors, stuff on another region's page with the same page numbers is skipped.
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    // Traps and kinds from kRemoved up are ignored; anything else on the cell blocks the wall or
    // water.
    if (m.kind != stuff::kTrap && m.kind < stuff::kRemoved) return true;
  }
  return false;
}
// A chosen cell of one of the characters `from` becomes `to`, unless somebody
// stands there, or, for a wall or water, something lies there.
void change_cell(const char* prompt, std::initializer_list<int> from, uint8_t to, const char* done,
                 const char* nothing) {
  int x = 0, y = 0;
  if (!chosen_cell(prompt, x, y) || refused_under_hero(x, y)) return;
  // Only rock and water bury what lies under them. Door changes ignore things on the cell.
  const bool buries = to == mapchar::kRock || to == mapchar::kWater;
  if (!mapchar::one_of(raw_page_cell(x, y), from) || creature_at_cell(x, y) != 0 || (buries && something_at(x, y))) {
    say(nothing);
    return;
  }
  // The page cell and the hero's remembered cell both change, so his map agrees with the page at
  // once.
  set_page_cell(hero.page_col, hero.page_row, x, y, to);
  set_remembered_cell(x, y, remembered_look(to, x, y));
  redraw_map_window();
  say(done);
  known();
}
void make_wall() {
  change_cell("Where shall the wall rise?", {mapchar::kFloor, mapchar::kLitFloor}, mapchar::kRock,
              "Stone rises from the floor: a wall stands there now.", "The stone there trembles, but nothing rises.");
}
void create_water() {
  change_cell("Where shall the water flow?", {mapchar::kFloor, mapchar::kLitFloor}, mapchar::kWater,
              "Water wells up from the floor.", "A few drops fall and dry away.");
}
void knock() {
  change_cell("Which door to open?", {mapchar::kLockedDoor}, mapchar::kOpenDoor, "Click! The door swings open.",
              "Nothing there answers to the spell.");
}
void lock_door() {
  change_cell("Which door to lock?", {mapchar::kDoor, mapchar::kOpenDoor}, mapchar::kLockedDoor,
              "Clack! The door shuts and locks itself.", "Nothing there answers to the spell.");
}
// Dark floor is a dungeon's: outdoors the same character is the meadow's grass,
// which no light changes.
void light() {
  // The light value rises by 100, capped at 65535.
  hero.light = uint16_t(std::min(65535, hero.light + 100));
  // Indoors, dark floor in the 9 by 9 square around the hero becomes lit floor, clipped to the
  // page. A hero at x 2 lights x 1 to 6.
  if (!game.outdoors)
    for (int y = std::max(1, hero.y - 4); y <= std::min(kPageRows, hero.y + 4); ++y)
      for (int x = std::max(1, hero.x - 4); x <= std::min(kPageColumns, hero.x + 4); ++x)
        if (raw_page_cell(x, y) == mapchar::kFloor)
          set_page_cell(hero.page_col, hero.page_row, x, y, mapchar::kLitFloor);
  redraw_map_window();
  say("A soft light shines around you.");
  known();
}
// The hero knows the whole page at once, each cell as if he had seen it.
void treasure_map() {
  if (!game.outdoors)  // outdoors the whole page is in sight anyway
    for (int y = 1; y <= kPageRows; ++y)
      for (int x = 1; x <= kPageColumns; ++x) set_remembered_cell(x, y, remembered_look(page_cell(x, y), x, y));
  show_remembered_view();
  redraw_map_window();
  say("The whole of this place draws itself in your mind.");
  known();
}
// Shows for a moment the page's map stuff that `senses` picks; the count shown.
int show_stuff(bool (*senses)(const MapStuff&), uint8_t glyph, uint8_t colour) {
  int count = 0;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    // The list ends at the first empty slot.
    if (m.kind == stuff::kEmpty) break;
    if (m.page_col != hero.page_col || m.page_row != hero.page_row || !senses(m)) continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    uint8_t g = glyph;
    // A creature whose symbol is recorded shows that symbol instead of the given glyph.
    if (m.kind == stuff::kCreature && m.value > 0 && m.value <= kCreatureRecords &&
        map_stuff.creature_symbols[size_t(m.value)] != 0)
      g = map_stuff.creature_symbols[size_t(m.value)];
    // Marks are drawn straight onto the screen, one row below the page row, and are not stored.
    // The redraw in detect wipes them once its waiting message has been read.
    put_cell(screen_column_of(m.x), m.y + 1, g, colour);
    ++count;
  }
  return count;
}
void detect(bool (*senses)(const MapStuff&), uint8_t glyph, const char* what) {
  int count = show_stuff(senses, glyph, 0x0E);
  // With nothing shown there is nothing to wipe, so no redraw follows and the effect stays
  // unrecognised.
  if (count == 0) {
    say(std::string("You sense no ") + what + " here.");
    return;
  }
  say(std::string("You sense ") + what + ": " + std::to_string(count) + ".");
  known();
  redraw_map_window();
}
void detect_creatures() {
  detect([](const MapStuff& m) { return m.kind == stuff::kCreature; }, 'C', "creatures");
}
// Magic is what the game names when it is known: potions, wands, scrolls and
// staffs, wherever they lie (caveforg lays potions as plain items), and the
// weapons that carry magic. What hides under furniture stays hidden.
bool is_magic_thing(const MapStuff& m) {
  if (m.kind == stuff::kMagicItem) return true;
  if (m.kind == stuff::kItem || m.kind == stuff::kKindOneItem) {
    // This loads the thing's record into current_item, overwriting that buffer. The weapon branch
    // does the same to current_weapon.
    load_thd_record(m.value);
    return is_magic_type(current_item.type);
  }
  if (m.kind == stuff::kWeapon) {
    load_wpd_record(m.value);
    return current_weapon.magical != 0;
  }
  return false;
}
void detect_magic() { detect(is_magic_thing, '!', "magic things"); }
// The floor traps of the page are shown as a search shows the one it finds: the
// trap's cell is marked on the page, and the hero remembers it wherever it
// lies. Nothing else changes: a trap hidden in furniture stays where it is.
void detect_traps() {
  int found = 0;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kTrap || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    // The page cell becomes a floor trap.
    set_page_cell(hero.page_col, hero.page_row, m.x, m.y, mapchar::kFloorTrap);
    // The hero's memory of the cell is updated as well.
    set_remembered_cell(m.x, m.y, mapchar::kFloorTrap);
    ++found;
  }
  if (found == 0) {
    say("You sense no traps here.");
    return;
  }
  // The remembered view is shown and the map redrawn only when at least one trap was marked.
  show_remembered_view();
  redraw_map_window();
  say(found == 1 ? "You find a trap!" : "You find " + std::to_string(found) + " traps!");
  known();
}
void find_target() {
  choose_target_cell();
  if (!step_state.chose_target) return;
  // The list is indexed by stuff kind. Kinds past kHiddenCreature are skipped below, so the index
  // stays inside these 14 names.
  static constexpr const char* kKinds[] = {"nothing",  "a weapon",   "an armour",    "an item",       "a creature",
                                           "a corpse", "a magic thing", "an item",   "a trap",        "gold",
                                           "a fixture", "a hidden trap", "a hidden thing", "a hidden creature"};
  std::string what;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.x != step_state.chosen_x || m.y != step_state.chosen_y || m.page_col != hero.page_col ||
        m.page_row != hero.page_row || m.kind > stuff::kHiddenCreature)
      continue;
    // Several things on one cell are joined with commas, in list order.
    what += (what.empty() ? "" : ", ") + std::string(kKinds[m.kind]);
  }
  if (what.empty()) {
    say("Nothing lies there.");
    return;
  }
  say("There lies " + what + ".");
  known();
}

// ---- Creatures ----

// The creature one step in a chosen direction, read into the buffer; 0 for none.
int chosen_creature(const char* prompt) {
  int x = 0, y = 0;
  if (!chosen_cell(prompt, x, y)) return 0;
  int n = creature_at_cell(x, y);
  // On success the creature's record stays loaded in current_creature for the caller.
  if (n == 0 || !load_crd_record(n)) {
    say("There is nobody there.");
    return 0;
  }
  // Callers then read and change current_creature directly, and save it themselves.
  return n;
}
// The creature resists when it wins the contest of hit points.
bool resists(int n) {
  if (!hit_point_contest(n)) return false;
  say(creature_display_name(n) + " resists your magic!");
  return true;
}
// Magic hurts as the effect says: the style of the last blow shapes nothing.
void magic_wound(int damage, int n) {
  const uint8_t style = game.attack_style;
  game.attack_style = 0;
  wound_creature(damage, n);
  game.attack_style = style;
}
void total_death() {
  int n = chosen_creature("Whom to kill?");
  if (n == 0 || resists(n)) return;
  known();
  // The wound equals the creature's current hit points.
  magic_wound(current_creature.hit_points, n);
}
void magic_missile() {
  int n = chosen_creature("Shoot the missile where?");
  if (n == 0) return;
  say("A glowing missile hits " + creature_display_name(n) + ".");
  known();
  // The missile does 1 plus roll(4) damage and cannot be resisted.
  magic_wound(1 + roll(4), n);
}
// The creatures of the hero's page that pass the test, with their cells.
std::vector<int> creatures_where(bool (*test)(int x, int y, int cx, int cy), int cx, int cy) {
  std::vector<int> found;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kCreature || m.page_col != hero.page_col || m.page_row != hero.page_row) continue;
    if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) continue;
    // The creature's number, stored in the value field, is collected.
    if (test(m.x, m.y, cx, cy)) found.push_back(m.value);
  }
  return found;
}
void hurt_all(const std::vector<int>& who, int die, const char* what) {
  if (who.empty()) {
    say(std::string(what) + " but hits nobody.");
    return;
  }
  say(what);
  known();
  // Each creature gets its own roll(die) plus 2. The fireball uses die 10, explosion 8 and spike
  // storm 6.
  for (int n : who) magic_wound(roll(die) + 2, n);
}
void fireball() {
  int x = 0, y = 0;
  if (!chosen_cell("Throw the fireball where?", x, y)) return;
  // The burst covers the 3 by 3 square around the chosen cell, its centre included. Only creatures
  // are listed, so the hero is not hurt.
  hurt_all(creatures_where([](int x, int y, int cx, int cy) { return std::abs(x - cx) <= 1 && std::abs(y - cy) <= 1; },
                           x, y),
           10, "A fireball bursts,");
}
// The centre arguments are ignored; any creature on a page cell in view is hit.
bool in_view(int x, int y, int, int) { return page_cell_in_view(x, y); }
void explosion() { hurt_all(creatures_where(in_view, 0, 0), 8, "An explosion shakes the place,"); }
void spike_storm() { hurt_all(creatures_where(in_view, 0, 0), 6, "Spikes rain down all around,"); }
// A change to one chosen creature that it may resist, written back at once.
void change_creature(const char* prompt, void (*change)(CrdRecord&), const std::string& after) {
  int n = chosen_creature(prompt);
  if (n == 0 || resists(n)) return;
  // The name is taken before the change, so taming "Goblin" says "Goblin looks at you kindly", not
  // "Tame Goblin …".
  std::string name = creature_display_name(n);
  // The change works on the record that chosen_creature left in current_creature.
  change(current_creature);
  save_crd_record(n);
  say(name + after);
  known();
}
void sleep_creature() {
  change_creature("Whom to put to sleep?", [](CrdRecord& c) { c.role = kRoleAsleep; }, " falls asleep.");
}
void confuse_monster() {
  change_creature("Whom to confuse?", [](CrdRecord& c) { c.active = 0; }, " looks confused.");
}
void fear() {
  change_creature("Whom to frighten?", [](CrdRecord& c) { c.attitude = kAttitudeFleeing; }, " turns to flee!");
}
void tame_creature() {
  change_creature("Whom to tame?", [](CrdRecord& c) {
    // Each taming adds another "Tame " in front, and the name is cut to 30 characters.
    c.name = ("Tame " + c.name).substr(0, 30);
    c.attitude = kAttitudeServing;
  }, " looks at you kindly.");
}
void enchant_snake() {
  int n = chosen_creature("Which snake to charm?");
  if (n == 0) return;
  // Only the hissing race is tested for resistance. Any other creature refuses without a roll and
  // the effect stays unknown.
  if (current_creature.race != people::kHissing) {
    say(creature_display_name(n) + " does not listen.");
    return;
  }
  if (resists(n)) return;
  current_creature.attitude = kAttitudeServing;
  save_crd_record(n);
  say(creature_display_name(n) + " sways gently, charmed.");
  known();
}
void unarm_creature() {
  int n = chosen_creature("Whom to disarm?");
  if (n == 0 || resists(n)) return;
  // chosen_cell left the creature's cell in step_state, so its weapons fall where it stands.
  int x = step_state.target_x, y = step_state.target_y;
  bool any = false;
  for (uint8_t& w : current_creature.weapons)
    if (w != 0) {
      add_map_stuff(stuff::kWeapon, hero.page_col, hero.page_row, uint8_t(x), uint8_t(y), w);
      w = 0;
      any = true;
    }
  // The record is saved even when no weapon was held.
  save_crd_record(n);
  if (!any) {
    say(creature_display_name(n) + " has no weapons to drop.");
    return;
  }
  say(creature_display_name(n) + " drops its weapons!");
  known();
}
void mocsery() {
  int n = chosen_creature("Whom to mock?");
  if (n == 0) return;
  say("You mock " + creature_display_name(n) + " cruelly.");
  known();
  provoke_creature(n);
}
void identify_alignment() {
  int n = chosen_creature("Whose heart to read?");
  if (n == 0) return;
  const uint8_t a = current_creature.attitude;
  // The checks run in order: hostile, fleeing, then any attitude from kAttitudeFriendlyLeast up.
  // Anything else reads as wary.
  std::string feeling = a == kAttitudeHostile    ? "hostile to you"
                        : a == kAttitudeFleeing  ? "afraid of you"
                        : a >= kAttitudeFriendlyLeast ? "friendly to you"
                                                      : "wary of you";
  say(creature_display_name(n) + " is " + feeling + ", and its soul is " +
      (current_creature.evil_soul ? "evil." : "not evil."));
  known();
}
void raise_dead() {
  int x = 0, y = 0;
  if (!chosen_cell("Which corpse to raise?", x, y) || refused_under_hero(x, y)) return;
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (m.kind != stuff::kCorpse || m.x != x || m.y != y || m.page_col != hero.page_col || m.page_row != hero.page_row)
      continue;
    // If the corpse's creature record cannot be loaded, the spell ends with no message.
    if (!load_crd_record(m.value)) return;
    current_creature.hit_points = current_creature.max_hit_points;
    current_creature.attitude = kAttitudeServing;
    current_creature.active = 1;
    save_crd_record(m.value);
    // The corpse's own map slot becomes a creature, so it appears where the body lay.
    m.kind = stuff::kCreature;
    redraw_map_window();
    say(creature_display_name(m.value) + " rises from the dead and bows to you.");
    known();
    return;
  }
  // This is reached only when no corpse lies on the chosen cell.
  say("There is no corpse there.");
}

using F = EffectFamily;
constexpr MagicEffect row(int n, F family, const char* does, void (*apply)(), const char* end_text = "",
                          const char* end_status = nullptr, const char* status = nullptr) {
  // The name comes from kEffectNames by the same number. A row with no end status or status leaves
  // the status line alone at those points.
  return {n, kEffectNames[size_t(n)], family, does, end_text, end_status, apply, status};
}

}  // namespace

constexpr int kLastMagicEffect = 59;
// Each row's index is its effect number. Entry 0 is empty and is never applied, since numbers
// below 1 are rejected.
const std::array<MagicEffect, kLastMagicEffect + 1> kMagicEffects = {
    MagicEffect{},
    row(1, F::kHero, "+1 to a random attribute, none past 25", gain_ability),
    row(2, F::kHero, "hit points up, at most the maximum", healing),
    row(3, F::kCreatures, "a wound of all its hit points", total_death),
    row(4, F::kCreatures, "puts it asleep", sleep_creature),
    row(5, F::kMap, "floor becomes wall", make_wall),
    row(6, F::kTimed, "the hero is invisible", invisibility,
        "You feel little tickle all over your body...|You are becoming visible..."),
    row(7, F::kTimed, "the hero is poisoned", poison, "You begin to feel better -- not poisoned anymore.",
        "You don`t feel poisoned anymore.", "You feel poisoned."),
    row(8, F::kCreatures, "its weapons fall to the floor", unarm_creature),
    row(9, F::kHero, "a carried magic thing vanishes", lose_magical_item),
    row(10, F::kHero, "to a free floor cell of the page", teleport),
    row(11, F::kMap, "the page is remembered whole", treasure_map),
    row(12, F::kMap, "floor becomes water", create_water),
    row(13, F::kTimed, "the hero walks through walls", unmateriality, ""),
    row(14, F::kCreatures, "a small wound", magic_missile),
    row(15, F::kTimed, "the hero's strength and fighting skills fall", weakness, "You feel yourself stronger.",
        "Normal Strengths", "Weak"),
    row(16, F::kMap, "the page's creatures are shown", detect_creatures),
    row(17, F::kMap, "the page's magic things are shown", detect_magic),
    row(18, F::kCreatures, "a wound to it and its neighbours", fireball),
    row(19, F::kHero, "a weapon is described", identify_weapon),
    row(20, F::kHero, "ends weakness, reversed legs, confusion, drink, grease, hiccup and louses", remove_curse),
    row(21, F::kMap, "the page's hidden traps are found", detect_traps),
    row(22, F::kCreatures, "a wound to every creature in view", explosion),
    row(23, F::kMap, "light, and dark floor near the hero lit", light),
    row(24, F::kTimed, "speed +5", increase_speed, "You feel yourself slow down.", "Normal Speed", "Fast"),
    row(25, F::kTimed, "speed -5", decrease_speed, "You feel yourself speed up.", "Normal Speed", "Slow"),
    row(26, F::kHero, "every poison ends", remove_poison),
    row(27, F::kTimed, "weak creatures' blows miss", magical_shield, "The ring around your body disappears.", "",
        "Magical Shield"),
    row(28, F::kCreatures, "it stops acting", confuse_monster),
    row(29, F::kMap, "a locked door opens", knock),
    row(30, F::kMap, "a door is locked", lock_door),
    row(31, F::kHero, "fire burns the hero", fire),
    row(32, F::kThings, "a chosen food's quality 0", refine_food),
    row(33, F::kTimed, "the hero is warned", alarm, "Your hear little \"Clinc\" again.", "", "Alarm"),
    row(34, F::kHero, "hunger 0", food),
    row(35, F::kTimed, "the creature last looked at loses the hero", visio, "", "", "Visio"),
    row(36, F::kCreatures, "a wound to every creature in view", spike_storm),
    row(37, F::kCreatures, "it flees", fear),
    row(38, F::kTimed, "the hero's legs go astray", reverse_control,
        "You feel your legs will obey you better now.", "", "Reverse Control"),
    row(39, F::kCreatures, "it is provoked", mocsery),
    row(40, F::kCreatures, "its attitude and soul are told", identify_alignment),
    row(41, F::kCreatures, "a corpse rises, serving the hero", raise_dead),
    row(42, F::kCreatures, "it becomes tame", tame_creature),
    row(43, F::kTimed, "the hero is confused", confusion, "You feel little bit steadier.", "", "Confused"),
    row(44, F::kTimed, "fire hurts less", resist_fire, "You body heat is increasing back to normal."),
    row(45, F::kTimed, "the hero is drunk", booze, "Your intoxication is getting down. You aren`t drunk anymore."),
    row(46, F::kHero, "plain water", water),
    row(47, F::kTimed, "the hero's fingers are greasy", greasy_fingers,
        "Your fingers seems aren`t greasy anymore."),
    row(48, F::kHero, "throwing up: hunger up", vomiting),
    row(49, F::kHero, "a rumour is heard", rumor),
    row(50, F::kTimed, "the hero hiccups", hiccup, "Your hiccup attacks are ending."),
    row(51, F::kHero, "a beer: briefly drunk", beer),
    row(52, F::kTimed, "groin louses", groin_louse, "Tickle in your genitals stops. Groin louses are gone."),
    row(53, F::kHero, "the hero sleeps", sleep_now),
    row(54, F::kMap, "what lies in a chosen cell, hidden things too", find_target),
    row(55, F::kThings, "first weapon +1 to hit and damage, magical", enchant_weapon),
    row(56, F::kThings, "a worn armour +1 protection", enchant_armour),
    row(57, F::kThings, "a worn armour destroyed", destroy_armour),
    row(58, F::kTimed, "the hero floats", levitation, "You float gently to the ground."),
    row(59, F::kCreatures, "a snake becomes friendly", enchant_snake),
};

void ovl_apply_magic_effect(int effect) {
  // Numbers outside 1 to 59 are ignored without a message. The hero panel is redrawn after every
  // applied effect.
  if (effect < 1 || effect > kLastMagicEffect) return;
  kMagicEffects[size_t(effect)].apply();
  draw_hero_panel();
}

std::string status_of_effects_or(const std::string& otherwise) {
  // Slots are searched from the last down, and the first status word found is shown.
  for (int entry = kEffectSlots; entry >= 1; --entry) {
    const int e = hero.effects[size_t(entry)];
    if (e >= 1 && e <= kLastMagicEffect && kMagicEffects[size_t(e)].status) return kMagicEffects[size_t(e)].status;
  }
  return otherwise;
}

void end_magic_effect(int entry) {
  put_message("Something is happening... ", true);
  pc::crt::textcolor(pc::crt::kYellow);
  const int e = hero.effects[size_t(entry)];
  // The slot is cleared before any status is worked out, so status_of_effects_or no longer sees
  // the effect that just ended.
  hero.effects[size_t(entry)] = 0;
  hero.effect_turns[size_t(entry)] = 0;
  if (e == effect::kUnmateriality) {
    // A probe only: stepping out of the rock is tested, never taken.
    bool free = false;
    for (const Direction& d : kDirections)
      if ((d.dx != 0 || d.dy != 0) && hero_step_test(d.word) == 1) free = true;
    // A message that waits, as the end of Visio below: words written into the
    // map window would stay over the map until it is drawn again.
    if (free) {
      put_message("You don`t feel light anymore.", true);
    } else {
      // Trapped in rock, he keeps unmateriality for 2 more turns and takes 1 damage. This repeats
      // until a free cell opens or he dies.
      add_hero_effect(effect::kUnmateriality, 2);
      put_message("!", true);
      game.death_cause = "Choking inside compact material";
      hero_take_damage(1);
    }
  } else if (e == effect::kVisio) {
    const int n = game.visio_creature;
    game.visio_creature = 0;
    if (n != 0 && load_crd_record(n)) {
      current_creature.active = game.visio_was_active;
      save_crd_record(n);
      // A message that waits: words written into the map window would be
      // drawn over by the redraw below before anyone could read them.
      put_message(creature_display_name(n) + " don`t hunt the unknown anymore. It notices you again...", true);
    }
    set_status_text(status_of_effects_or(""));
  } else if (e >= 1 && e <= 59) {
    const MagicEffect& row = kMagicEffects[size_t(e)];
    std::string text = row.end_text;
    // The end text is split at each '|' into separate waiting messages, so row 6 shows two lines.
    for (size_t cut; !text.empty(); text = cut == std::string::npos ? "" : text.substr(cut + 1)) {
      cut = text.find('|');
      put_message(text.substr(0, cut), true);
    }
    if (e == effect::kWeakness) give_back_weakness();
    // This is called for every effect ending here, not just speed spells.
    settle_speed_spells();  // a speed spell ended gives back what it changed
    // The line tells how he is now: an effect that still lasts keeps its word.
    if (row.end_status) set_status_text(status_of_effects_or(row.end_status));
  }
  draw_hero_panel();
  redraw_map_window();
  play_sound_list("Music4");
  clear_pending_key();
}

}  // namespace classic
