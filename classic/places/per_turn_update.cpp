// The per-turn update: everything that happens to the hero once a turn, in its
// fixed order: the counters and the clock, virtues kept sane, attacks that stop
// rest and learning, the old enemy, the guards, weakness, slippery floors,
// the markers underfoot, poison, the dressing and eating countdowns, traps,
// the carried weight, rest, learning, tiredness and hunger.
#include "classic/places/per_turn_update.h"

#include <array>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/hero_step.h"
#include "classic/core/info_record.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/message_line_record.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/places.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

constexpr uint8_t kBlinkingWhiteOnBlue = 0x9F;

// A virtue that rose by more than 100 in a turn wrapped below 0: it becomes
// `floor`. Then the values are kept for the next check.
void check_virtues(uint8_t floor) {
  // Worked number: a virtue of 5 that loses 10 wraps to 251, and 251 > 5 + 100, so it is set to
  // `floor`. A real rise from 5 to 65 passes untouched. The sum is taken in int, so 250 + 100 does
  // not wrap.
  for (size_t i = 0; i < hero.virtues.size(); ++i)
    if (hero.virtues[i] > game.virtue_previous[i] + 100) hero.virtues[i] = floor;
  // The values are saved after the reset, so the next call compares against the corrected value
  // and does not reset it again.
  game.virtue_previous = hero.virtues;
}

// Runs only when `hero_attacked` was set since the last turn. It cancels every long action at
// once, and the flag is cleared with them, so one attack gives one set of lines.
void attacked() {
  if (!game.hero_attacked) return;
  // The status line is set only when something was actually interrupted.
  if (game.eating_turns > 1 || game.resting || game.learning || game.multi_turn_action)
    set_status_text("You`ve been attacked");
  if (game.eating_turns > 1) {
    // Setting the count to 1 ends the meal without "You finished eating...": count_down does
    // nothing below 2.
    game.eating_turns = 1;
    put_message("You spit the food out from your mouth and prepare to combat.", true);
  }
  if (game.resting) put_message("Resting automatically stopped. This is not good moment!", true);
  if (game.learning) put_message("Learning automatically stopped. This is not good moment!", true);
  game.resting = game.learning = game.multi_turn_action = game.hero_attacked = false;
}

// The cell beside the hero where the old enemy appears: the last open one of
// the eight ways, false when the hero is boxed in.
bool old_enemy_cell(uint8_t& x, uint8_t& y) {
  // All eight directions are tried and each open one overwrites x and y, so the last open
  // direction in the list's order is the one kept. A test result of 1 counts as open.
  bool found = false;
  for (const char* word : {"p", "e", "i", "l", "ko", "ka", "lo", "lu"}) {
    if (hero_step_test(word) != 1) continue;
    step_target(word);
    x = step_state.target_x;
    y = step_state.target_y;
    found = true;
  }
  return found;
}

void draw_page_cell(int x, int y) {
  // The page is 80 columns by kPageRows rows, and anything outside is ignored. The screen row is
  // the page row plus one.
  if (x < 1 || x > 80 || y < 1 || y > kPageRows) return;
  GlyphLook look = look_of_glyph(page_cell(x, y), x, y, true);
  put_cell(screen_column_of(x), y + 1, look.ch, look.colour);
}

// Now and then a creature that once fled from the hero comes back for him.
void old_enemy() {
  // One chance in a thousand each turn: only a roll of 25 goes on.
  if (roll(1000) != 25) return;
  // Shown without a key wait, before the scan of up to 255 creature records.
  put_message("[Please wait, running NdV internal maintenance]", false);
  const long creatures = record_count(files.creatures);
  // Only the first fleeing creature with a grudge, in record order, comes back; every path through
  // the body ends with a return.
  for (int n = 1; n <= 255 && n < creatures; ++n) {
    if (!load_crd_record(n)) continue;
    // The first of the talk and law bytes marks a creature that bears a grudge.
    if (current_creature.attitude != kAttitudeFleeing || current_creature.law_bytes[0] == 0) continue;
    uint8_t tx = 0, ty = 0;
    // When the hero is boxed in, no other creature is tried this turn either.
    if (!old_enemy_cell(tx, ty)) return;  // boxed in: nobody can come
    // Every placement of this creature is taken off the map, and the ones on the hero's page are
    // repainted. The slots are marked removed rather than emptied, because slot scans stop at the
    // first empty slot.
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind != stuff::kCreature || m.value != n) continue;
      if (m.page_col == hero.page_col && m.page_row == hero.page_row) draw_page_cell(m.x, m.y);
      m.kind = stuff::kRemoved;
    }
    CrdRecord& c = current_creature;
    c.fierceness = 2;
    c.role = 0;
    // A creature with no attack is given attack type and weapon 1, so it has a blow to strike.
    if (c.attack_types[0] == 0) {
      c.attack_types[0] = 1;
      c.weapons[0] = 1;
    }
    c.attitude = kAttitudeLeftChase;
    c.price = 0;  // it serves nobody now
    // The record is healed and saved before the creature is placed, so the placement uses the
    // changed record.
    c.hit_points = c.max_hit_points;
    save_crd_record(n);
    // The creature takes the first empty or removed slot, in the hero's region and page, at the
    // cell found above.
    for (int i = 1; i <= kMapStuffSlots; ++i) {
      MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind != stuff::kEmpty && m.kind != stuff::kRemoved) continue;
      m = MapStuff{stuff::kCreature, hero.region_x, hero.region_y, hero.page_col, hero.page_row, tx, ty, n, {0, 0}};
      break;
    }
    draw_hero_glyph();
    // Drawn one screen row below its page row, like draw_page_cell does.
    put_cell(screen_column_of(tx), ty + 1, map_stuff.creature_symbols[size_t(n)], kBlinkingWhiteOnBlue);
    const std::string name = c.name;
    put_message("You see scarred " + name + " nearby you...", true);
    put_message("It looks you - eyes filled with anger.", true);
    put_message("You recognize it! Your old enemy, for reason or another.", true);
    // The creature talks when it has a talk value but no speech text, or when it has both speech
    // text and a personal name.
    const bool speaks = (c.talk != 0 && c.speech.empty()) || (!c.speech.empty() && !c.personal_name.empty());
    if (speaks) {
      put_message(name + " says slowly: \"Remember me? My revenge is about to start!\"", true);
      put_message(name + ": \"As sure as I am " + c.personal_name + " the " + name + " you will die!\"", true);
    } else {
      put_message(name + " growls and attack like maniac!", true);
    }
    return;
  }
}

void weakness() {
  // The first byte is cleared once the effect is gone, so the next weakness calls weaken again.
  // While the byte is nonzero, weaken is not repeated.
  if (!hero_has_effect(effect::kWeakness)) {
    hero.before_weakness[0] = 0;
    return;
  }
  if (hero.before_weakness[0] != 0) return;
  weaken();
  draw_hero_panel();
}

void slippery_floor() {
  // A passed agility check leaves the flag set, so the floor is tried again next turn.
  if (!game.slippery_floor || d18_check(hero.attributes[kAgi])) return;
  play_sound_list("Swoosh Chop2 Chop2 Chop");
  put_message("WOOOO! This is very slippery floor... You fall! BOING!", true);
  // Worked number: at speed 5 and max 9, 5 + 3 < 9, so speed drops to 4 and max to 8. At speed 3
  // or less, only the line is shown.
  if (!d18_check(hero.attributes[kAgi]) && hero.speed + 3 < hero.max_speed) {
    put_message("You twisted your ankle!", true);
    if (hero.speed > 3) {
      change_hero_speed(-1);
      --hero.max_speed;
    }
  }
  put_message("How humiliating experience!", true);
  // A fall is worth 10 experience, and it frees the hero to act.
  hero.experience += 10;
  game.slippery_floor = false;
  game.hero_can_act = true;
}

bool on_hero_cell(const MapStuff& m) {
  return m.x == hero.x && m.y == hero.y && m.page_col == hero.page_col && m.page_row == hero.page_row;
}
bool in_hero_region(const MapStuff& m) {
  // Indoors every slot is in the hero's region. Outdoors the region must match as well.
  return !game.outdoors || (m.region_x == hero.region_x && m.region_y == hero.region_y);
}
// Slots 1 up to and including the first empty one.
template <class Visit>
void each_slot_to_first_empty(Visit&& visit) {
  // The first empty slot is itself passed to `visit` before the loop stops, so callbacks must skip
  // it by its kind.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    visit(i, map_stuff.slots[size_t(i)]);
    if (map_stuff.slots[size_t(i)].kind == stuff::kEmpty) break;
  }
}

void story_marker(MapStuff& m) {
  // Returns before reading when the story file is not open.
  if (!files.info.is_open()) return;  // warned about at start-up
  std::array<uint8_t, kInfRecordBytes> b{};
  record_read(files.info, m.value, b.data());
  const InfRecord story = decode_inf(b.data());
  // A story with no third line fits on the message line. A longer one is offered as pages, and
  // reading it costs no turn.
  if (story.lines[2].empty()) {
    put_message(story.lines[0] + " " + story.lines[1], false);
    return;
  }
  put_message("There is description for this place. Wanna read it (Y/N)? ", false);
  if (get_yes_no()) show_inf_pages(m.value);
  game.time_passes = false;
  put_message("Wanna delete that story now (Y/N)? ", false);
  // Deleting marks the slot removed, so the story is not offered again.
  if (get_yes_no()) m.kind = stuff::kRemoved;
}

void message_line_marker(const MapStuff& m) {
  if (!files.messages.is_open()) return;  // warned about at start-up
  std::array<uint8_t, kIn2RecordBytes> b{};
  record_read(files.messages, m.value, b.data());
  const In2Record line = decode_in2(b.data());
  std::string first = line.first;
  // The first half is padded to 35 columns so the second half starts at a fixed column. A longer
  // first half is kept whole.
  if (first.size() < 35) first.resize(35, ' ');
  put_message(first + line.second, false);
}

void markers_underfoot() {
  if (!game.marker_underfoot) return;
  // Cleared before the scan, so markers are looked at once per step onto them.
  game.marker_underfoot = false;
  // Computed once, before the scan, so traps sprung during the scan do not change it.
  const bool trap_spent = trap_spent_here();
  each_slot_to_first_empty([trap_spent](int, MapStuff& m) {
    // Only sets `trap_sprung`. The trap goes off later in this same turn, in traps(), which runs
    // after this. A trap with value 0 is ignored.
    if (m.kind == stuff::kTrap && m.value != 0 && !trap_spent && on_hero_cell(m) &&
        (!game.outdoors || (m.region_x == hero.region_x && m.region_y == hero.region_y)))
      game.trap_sprung = true;
    if (!on_hero_cell(m) || !in_hero_region(m)) return;
    if (m.kind == stuff::kInformation) {
      play_sound_list("MysticTune2");
      put_message("There is something important in this place that you should know...", true);
      // The information is shown once, and then every information slot with the same value is
      // removed, the current one included. So the same text placed on several cells is read only
      // once.
      const int32_t first = m.value;
      show_inf_pages(first);
      for (int i = 1; i <= kMapStuffSlots; ++i) {
        MapStuff& other = map_stuff.slots[size_t(i)];
        if (other.kind == stuff::kInformation && other.value == first) other.kind = stuff::kRemoved;
      }
    } else if (m.kind == stuff::kStory) {
      story_marker(m);
    } else if (m.kind == stuff::kMessageLine) {
      message_line_marker(m);
    }
  });
}

// One countdown: while 2 or more the hero cannot act; the last step frees him.
void count_down(uint8_t& turns, const char* status, const char* done) {
  // Worked number: at 3 the first call makes it 2 and keeps the hero busy. The next call makes it
  // 1, frees him and shows `done`. At 0 or 1 nothing happens.
  if (turns < 2) return;
  game.hero_can_act = false;
  --turns;
  set_status_text(status);
  if (turns != 1) return;
  game.hero_can_act = true;
  // Loading has no `done` text, so its status line is left standing.
  if (!done) return;
  set_status_text("");
  put_message(done, true);
}

void countdowns() {
  count_down(game.loading_turns, "Loading warmachine...", nullptr);
  count_down(game.dressing_turns, "Dressing armors ... ", "You finished your armor dressing...");
  count_down(game.undressing_turns, "Taking off armors ... ", "You finished taking of your armors...");
  // A poisoned eater has the count set to 2, so the count_down below ends the meal this turn.
  if (game.eating_turns >= 2 && hero_has_effect(effect::kPoison)) game.eating_turns = 2;
  count_down(game.eating_turns, "Eating ... ", "You finished eating...");
}

void traps() {
  // Levitating over a trap cancels it before it goes off.
  if (hero_has_effect(effect::kLevitation)) game.trap_sprung = false;
  if (!game.trap_sprung) return;
  put_message("You activated a trap!", true);
  game.hero_can_act = true;
  game.trap_sprung = false;
  bool went_off = false;
  each_slot_to_first_empty([&went_off](int slot, MapStuff& m) {
    if (m.kind != stuff::kTrap || !on_hero_cell(m)) return;
    // Spent where it lies, whatever the trap does with the hero.
    if (!went_off) note_trap_spent();
    went_off = true;
    trigger_floor_trap(slot, m.value & 0xFF);
  });
}

// Worked number: PHY 10 and STR 12 give 10 + 36 = 46.
int capacity() { return hero.attributes[kPhy] + 3 * hero.attributes[kStr]; }

// Lays a carried thing on the hero's cell; false (and a line) when the level
// has no room, and the thing stays carried.
bool drop_by_weight(uint8_t kind, int16_t& slot, const std::string& name, const char* sounds) {
  play_sound_list(sounds);
  // On success the carried slot is cleared and the weight is marked changed, so the next turn
  // checks the load again.
  if (!add_map_stuff(kind, hero.page_col, hero.page_row, hero.x, hero.y, slot)) {
    put_message("There is no room left here to put anything down.", true);
    return false;
  }
  put_message("Your " + name + " drops down.", true);
  slot = 0;
  game.weight_changed = true;
  return true;
}

// The panel's CARRY is what he carries at each turn's end, whatever changed
// it; whether he carries too much is looked at on one turn in ten, or after
// a change the game knows of.
void weight() {
  // The weight is refreshed every turn, before the one-in-ten check, so the panel is always
  // current.
  game.carried_weight = carried_weight_now();
  if (roll(10) != 1 && !game.weight_changed) return;
  game.weight_changed = false;
  // Nothing falls while under capacity or while a shopkeeper is present.
  if (game.carried_weight <= capacity() || game.shopkeeper_present) return;
  // Weapon slots 1..40, then armour 1..10, then items 1..40, each have one chance in six to fall.
  // The first time the level has no room, all further drops stop. The warning is shown even when
  // nothing fell.
  bool room = true;
  for (int i = 1; i <= 40 && room; ++i)
    if (hero.weapons[size_t(i)] && roll(6) == 1)
      room = drop_by_weight(1, hero.weapons[size_t(i)], weapon_name_of(hero.weapons[size_t(i)]), "Chop Repel");
  for (int i = 1; i <= 10 && room; ++i)
    if (hero.armours[size_t(i)] && roll(6) == 1)
      room = drop_by_weight(2, hero.armours[size_t(i)], armour_name_of(hero.armours[size_t(i)]),
                            "Chop Chop2 Chop2");
  for (int i = 1; i <= 40 && room; ++i)
    if (hero.items[size_t(i)] && roll(6) == 1)
      room = drop_by_weight(3, hero.items[size_t(i)], item_name_of(hero.items[size_t(i)]), "Chop2 Chop2");
  game.carried_weight = carried_weight_now();
  put_message("You are carrying too much! It is time to drop something!", true);
}



void rest() {
  if (!game.resting) return;
  // Resting adds 2 hunger a turn, plus 2 more on the turn it heals.
  hero.hunger = uint16_t(hero.hunger + 2);
  set_status_text("Resting \t Any key to stop ... ");
  // The count runs up to 45. At 45 the hero regains one hit point, and the count is reset and then
  // stepped to 1, so healing comes once every 45 turns.
  if (game.rest_turns == 45) {
    hero.hunger = uint16_t(hero.hunger + 2);
    if (hero.hit_points < hero.max_hit_points) ++hero.hit_points;
    draw_hero_panel();
    game.rest_turns = 0;
  }
  ++game.rest_turns;
}

void learning() {
  if (!game.learning) return;
  set_status_text("Learning \t Any key to stop ...");
  // A count of 0 ends learning. The line is shown first without a wait, then again with one after
  // the tune.
  if (game.learn_turns == 0) {
    hero.hunger = uint16_t(hero.hunger + 2);
    set_status_text("");
    game.learning = false;
    const std::string text = "You learned the spell " + effect_name(game.learn_spell) + "!";
    put_message(text, false);
    play_sound_list("Music5");
    put_message(text, true);
    // Worked number: at level 3 the reward is 2 × 3 + 10 = 16.
    hero.experience += 2 * hero.level + 10;
    // The spell goes into the first free of 20 memory slots. With none free, it is learned but not
    // kept.
    for (int i = 1; i <= 20; ++i) {
      if (hero.memorised_spells[size_t(i)] != 0) continue;
      hero.memorised_spells[size_t(i)] = game.learn_spell;
      break;
    }
  }
  --game.learn_turns;
}

void clock() {
  // Outdoors every turn is a minute, because the step count is forced to 5. Indoors it takes five
  // turns. When riding, half of the minutes are skipped at random.
  game.minute_steps = game.outdoors ? 5 : uint8_t(game.minute_steps + 1);
  if (game.minute_steps < 5) return;
  game.minute_steps = 0;
  if (hero.riding && roll(2) != 1) return;
  if (++hero.minute > 60) {
    hero.minute = 0;
    if (++hero.hour > 22) hero.hour = 0;
  }
}

void tiredness() {
  // Repeats every turn during these hours.
  if (hero.hour == 23 || hero.hour == 24 || (hero.hour >= 1 && hero.hour <= 7))
    put_message("You feel yourself tired", true);
}

void hunger_status(const std::string& text) {
  // Set only when the text differs, so the same warning is not redrawn every turn.
  if (text != status_line_text()) set_status_text(text);
}

// Each warning shows only while hunger is inside a five-point band, so it appears for a few turns
// as hunger passes through. Only above 2000 does hunger do harm, 1 point a turn.
void hunger_texts() {
  const int h = hero.hunger;
  if (h >= 501 && h <= 505) hunger_status("Your stomach makes strange voices");
  if (h >= 1001 && h <= 1005) {
    hunger_status("You feel yourself little bit hungry");
    draw_hero_panel();
  }
  if (h >= 1251 && h <= 1255) hunger_status("YOU ARE HUNGRY!!!");
  if (h >= 1301 && h <= 1305) {
    hunger_status("YOU FEEL YOURSELF WEAK.");
    if (roll(5) == 1) put_message("Eat your mom or something other greasy food!", true);
  }
  if (h >= 1401 && h <= 1405) {
    hunger_status("YOU FEEL YOURSELF WEAK.");
    if (roll(5) == 1) put_message("Are you having a hunger strike?!", true);
  }
  if (h >= 1501 && h <= 1999) {
    hunger_status("YOU ARE FAINTING FROM LACK OF FOOD.");
    if (roll(20) == 1) put_message("EAT! EAT! EAT!", true);
  }
  if (h > 2000) {
    hunger_status("YOU WILL DIE, IF YOU DON`T EAT.");
    game.death_cause = "hunger";
    hero_take_damage(1);
    if (roll(5) == 1) put_message("EAT OR DIE!", true);
  }
}

}  // namespace

int carried_weight_now() {
  int total = 0;
  // 0 means no weapon. Otherwise the record is loaded to read its weight. The two wielded weapons
  // count as well.
  auto weapon = [](int16_t n) { return n ? (load_wpd_record(n), int(current_weapon.weight)) : 0; };
  for (int i = 1; i <= 40; ++i) total += weapon(hero.weapons[size_t(i)]);
  total += weapon(hero.first_weapon) + weapon(hero.second_weapon);
  // Armour counts slots 1..30.
  for (int i = 1; i <= 30; ++i)
    if (hero.armours[size_t(i)]) total += (load_ard_record(hero.armours[size_t(i)]), int(current_armour.weight));
  // An item record has no weight of its own: every named item weighs one.
  for (int i = 1; i <= 40; ++i) {
    if (!hero.items[size_t(i)]) continue;
    load_thd_record(hero.items[size_t(i)]);
    // An empty name or "None" adds nothing.
    if (!current_item.name.empty() && current_item.name != "None") ++total;
  }
  return total;
}

void show_carried_weight() {
  gotoxy(63, 14);
  textcolor(kCyan);
  textbackground(kBlack);
  write("CARRY: " + std::to_string(game.carried_weight) + "/" + std::to_string(capacity()) + " ");
}

void refresh_carried_weight() {
  const int now = carried_weight_now();
  // Redraws only when the weight actually changed.
  if (now == game.carried_weight) return;
  game.carried_weight = now;
  show_carried_weight();
}

void turn_update() {
  // The count stops at 1.
  if (game.overlay_countdown > 1) --game.overlay_countdown;
  // The experience bar is redrawn only when experience changed since it was last drawn.
  if (hero.experience != game.shown_experience) {
    draw_experience_bar();
    game.shown_experience = hero.experience;
  }
  age_message_lines();
  ++game.turn_count;
  gotoxy(52, 15);
  textcolor(kCyan);
  textbackground(kBlack);
  write(std::to_string(game.turn_count));
  // The first check, with floor 1, catches wraps from the previous turn. The second, with floor 0,
  // catches wraps from only the steps between the two calls.
  check_virtues(1);
  draw_hunger_bar();
  attacked();
  old_enemy();
  if (hero.law_counter == 100) guards_arrest();
  if (hero.law_counter > 50) hero.law_counter = 51;
  check_virtues(0);
  weakness();
  slippery_floor();
  markers_underfoot();
  // The cause of death is set before the damage, so a death from it names poison.
  if (hero_has_effect(effect::kPoison)) {
    game.death_cause = "poisoning";
    hero_take_damage(1);
  }
  // Cleared after attacked(), so an attack this turn still sees it set.
  game.multi_turn_action = false;
  countdowns();
  check_hero_level();
  // Runs after markers_underfoot, which may have sprung a trap this turn.
  traps();
  draw_hero_glyph();
  weight();
  show_carried_weight();
  // Fatigue falls by 2 a turn and never goes below 0: 5, 3, 1, 0.
  if (hero.learning_fatigue > 1) hero.learning_fatigue = uint8_t(hero.learning_fatigue - 2);
  else if (hero.learning_fatigue == 1) hero.learning_fatigue = 0;
  // A pending key is dropped before rest and learning run, and again at the end of the turn.
  clear_pending_key();
  rest();
  learning();
  clock();
  tiredness();
  gotoxy(44, 22);
  textcolor(kWhite);
  hunger_texts();
  clear_pending_key();
}

}  // namespace classic
