// Doors, barrels, kicking and searching.
#include <algorithm>
#include <cstdlib>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_attacks.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/screen_boxes.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/wounding.h"
#include "classic/places/hero_goods.h"
#include "classic/places/places.h"

namespace classic {

namespace {

using namespace mapchar;

// The map-stuff kind open_barrel matches at a barrel's cell to find what the barrel holds.
constexpr uint8_t kBarrelContents = 20;

void say(const std::string& text) { put_message(text, true); }

// A usable word is non-empty, is not "M" and is known to find_direction; open_cmd and close_cmd
// return silently on anything else.
bool is_step_word(const std::string& word) { return !word.empty() && word != "M" && find_direction(word); }

void set_cell(int x, int y, uint8_t c) { set_page_cell(hero.page_col, hero.page_row, x, y, c); }

// Map stuff counts only when it lies on the hero's current map page.
bool on_hero_page(const MapStuff& m) { return m.page_col == hero.page_col && m.page_row == hero.page_row; }

// The cell one step beyond the target in the same direction.
void beyond(const std::string& word, int& x, int& y) {
  const Direction* d = find_direction(word);
  // An unknown word adds no offset and leaves the target cell itself.
  x = step_state.target_x + (d ? d->dx : 0);
  y = step_state.target_y + (d ? d->dy : 0);
}

// Hunger floors at 0.
void less_hunger(int amount) { hero.hunger = uint16_t(std::max(0, hero.hunger - amount)); }
// The base turns are raised to at least 1, so roll always gets a positive bound.
void timed_effect(int effect) { add_hero_effect(effect, roll(std::max(1, effect_base_turns(effect)))); }

bool refuse_outdoors() {
  if (!game.outdoors) return false;
  say("There is no any reason to use this option in the open air...");
  return true;
}

// open_barrel passes v as 1..4: 1 is sour beer, 2 good beer, 3 home-brew, and 4 falls through to
// the blood branch.
void drink_from_barrel(int32_t v) {
  if (v == 1 || v == 2) {
    put_message("Mmmm... here is somekind beer. Wanna drink (Y/N)? ", false);
    if (get_yes_no()) {
      if (v == 1) {
        say("This is warm and tastes sour! BLAH!");
        less_hunger(5);
        if (random_below(5) == 0) {
          say("You throw up..");
          say("BLUUUAARGH! BLAAR! BROOO! Yuck!");
          say("You feel yourself weak...");
          timed_effect(effect::kWeakness);
        }
      } else {
        say("This is cold and good beer! You take another drink... AHHH!");
        less_hunger(50);
        if (random_below(10) == 0) say("The beer doesn`t taste so good anymore.");
        if (random_below(10) == 0) {
          say("You are getting drunk...");
          timed_effect(effect::kBooze);
        }
      }
    }
    say(v == 1 ? "You close the barrel ... " : "You close the barrel ...");
  } else if (v == 3) {
    put_message("Mmmm... here is home-brewe. Wanna drink (Y/N)? ", false);
    if (get_yes_no()) {
      say("Yuck! Home-brew is always quite bad. Anyway, you take a little drink...");
      less_hunger(10);
      if (random_below(10) == 0) {
        say("You are getting drunk...");
        timed_effect(effect::kBooze);
      }
    }
    say("You close the barrel...");
  } else {
    say("You see something darkred liquid inside... hmm. WHAT! This is blood!");
    say("Barrel really includes pure blood! You shake. What`s going on here!");
    put_message("I have to ask this, so wanna drink some blood (Y/N)? ", false);
    if (get_yes_no()) {
      const std::string sip = "You take a drink... mouth in blood you raise your head and wait...";
      put_message(sip, false);
      play_sound_list("MysticTune2");
      say(sip);
      // roll(3) picks the end: 1 weakens, 2 kills with damage equal to all current hit points, and
      // any other roll restores full hit points.
      switch (roll(3)) {
        case 1:
          say("YUCK! You throw up... and feel weak...");
          timed_effect(effect::kWeakness);
          break;
        case 2:
          // The cause is set before the damage, so it is already in place when the hero dies.
          game.death_cause = "drinking blood owned to Chutsah";
          hero_take_damage(hero.hit_points);
          say("Blood includes strange powers and its owned to Chutsah and evil. You die!");
          break;
        default:
          say("Blood - liquid of life - heals you...");
          hero.hit_points = hero.max_hit_points;
          break;
      }
    }
    say("You close the barrel...");
  }
}

void open_barrel(int x, int y) {
  randomize();
  // A stuck lid ends the attempt before the contents are looked up.
  if (random_below(15) == 0) {
    say("Lid is stucked.");
    return;
  }
  MapStuff* contents = nullptr;
  // The first barrel-contents slot at this cell on the hero's page wins.
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == kBarrelContents && on_hero_page(m) && m.x == x && m.y == y) {
      contents = &m;
      break;
    }
  }
  redraw_map_window();
  say("You are raising the lid ... ");
  // With no matching slot v is 0, which lands in the empty case, so contents is non-null in every
  // branch that writes through it.
  const int32_t v = contents ? contents->value : 0;
  // Values encode their contents: 201..299 hold creature v-200, 101..199 item v-100, 301..999 gold
  // v-300 (450 gives 150 gold and 150 experience), and 1..4 a drink.
  if (v >= 201 && v <= 299) {
    const std::string name = creature_display_name(v - 200);
    say("As you open the lid, there jumps " + name + " from the barrel!");
    say("You drop the lid and barrel closes, but the " + name + " is outside.");
    // The creature appears on the barrel's cell; an item below lands on the hero's own cell.
    add_map_stuff(stuff::kCreature, hero.page_col, hero.page_row, uint8_t(x), uint8_t(y), v - 200);
    // Each content that is taken sets the slot to 0; drinks leave the value, so the same barrel
    // can be drunk from again.
    contents->value = 0;
  } else if (v >= 101 && v <= 199) {
    say("WOOP! You find " + item_name_of(v - 100) + " from the barrel!");
    add_map_stuff(stuff::kItem, hero.page_col, hero.page_row, hero.x, hero.y, v - 100);
    say("You close the barrel.");
    contents->value = 0;
  } else if (v >= 301 && v <= 999) {
    const int amount = v - 300;
    say("As you open the barrel, golden glow reflects on your face...");
    say("You found " + std::to_string(amount) + " gold pieces from the barrel!");
    give_hero_gold(amount);
    hero.experience += amount;
    say("You close the barrel with happy expression on your face.");
    contents->value = 0;
  } else if (v >= 1 && v <= 4) {
    drink_from_barrel(v);
  } else {
    // Nothing, or a value that names nothing, reads as an empty barrel.
    say("The barrel is as empty as your head ;-) ");
  }
}

// A door kicked against a creature of less than 40 maximum hit points on the
// cell beyond hits it and knocks it off balance (a locked door that crashes
// open, `only_active`, only one that was active); true when one stood there.
bool door_hits_creature_beyond(const std::string& word, bool only_active) {
  int bx = 0, by = 0;
  beyond(word, bx, by);
  const int n = creature_at_cell(bx, by);
  if (n == 0 || !load_crd_record(n) || current_creature.max_hit_points >= 40) return false;
  const std::string name = creature_display_name(n);
  say("There was " + name + " behind the door. The door hits it.");
  // The record is loaded again before it is changed and saved, so the fields written back are
  // creature n's.
  load_crd_record(n);
  if (only_active && current_creature.active == 0) return true;
  current_creature.active = 0;
  save_crd_record(n);
  hero.experience += 10;
  say(name + " goes off balance");
  return true;
}

void kick_creature(int x, int y) {
  const int n = creature_at_cell(x, y);
  if (n == 0) {
    say("You kick around, feel like ninja?");
    return;
  }
  // Any kick at a creature raises valour by one, capped at 250, even when its record then fails to
  // load.
  if (hero.virtues[kValour] < 250) ++hero.virtues[kValour];
  if (!load_crd_record(n)) return;
  const std::string record_name = current_creature.name;
  const uint8_t role = current_creature.role;
  // An unaware, asleep, sitting or praying creature is roused: its role is cleared to 0 and saved
  // before the hit is rolled.
  if (role >= kRoleUnaware1 && role <= kRoleAsleep) {
    say(record_name + " notices you as you kick it.");
    current_creature.role = 0;
    save_crd_record(n);
  } else if (role == kRoleSitting || role == kRolePraying) {
    say(record_name + " startles as you kick it.");
    current_creature.role = 0;
    save_crd_record(n);
  }
  const int defence = current_creature.defence, max_hp = current_creature.max_hit_points;
  // The kick lands only when the hero passes a check on short skill and the creature fails one on
  // its defence.
  if (!(d18_check(hero.skill_short) && !d18_check(defence))) {
    say(record_name + " easily avoids your kick.");
    return;
  }
  const std::string name = creature_display_name(n);
  std::string text = "You kick the " + name + ", it hits!";
  // Knocking a creature off balance needs under 40 maximum hit points, passed strength and agility
  // checks, and random_below(3) returning 0.
  if (max_hp < 40 && d18_check(hero.attributes[kStr]) && d18_check(hero.attributes[kAgi]) && random_below(3) == 0) {
    text += " " + name + " goes off balance!";
    load_crd_record(n);
    current_creature.active = 0;
    save_crd_record(n);
  }
  say(text);
  provoke_creature(n);
  // Damage needs another strength check; a creature killed by wound_creature ends the kick before
  // the taunt.
  if (d18_check(hero.attributes[kStr])) {
    wound_creature(1, n);
    if (creature_is_dead(n)) return;
    say("You damage " + name + ". What a ninja you are!");
    provoke_creature(n);
  }
}

}  // namespace

void open_cmd() {
  if (refuse_outdoors()) return;
  const std::string word = choose_direction_word("In which direction", "is the door/barrel you", "want to open?");
  if (!is_step_word(word)) return;
  redraw_map_window();
  const uint8_t c = page_cell_dir(word);
  const int x = step_state.target_x, y = step_state.target_y;
  // The cell's contents decide the outcome; only a plain door or a barrel changes anything.
  switch (c) {
    case kOpenDoor: say("It is already open."); break;
    case kKeyholeDoor: say("It is well-locked, you need a key to open this door."); break;
    case kLockedDoor: say("The door is locked."); break;
    case kDoor:
      randomize();
      // A plain door can resist; it stays shut and can be tried again.
      if (random_below(15) == 0) {
        say("Door resists.");
      } else {
        set_cell(x, y, kOpenDoor);
        redraw_map_window();
        put_message("Opened.", false);
      }
      break;
    case kBarrel: open_barrel(x, y); break;
    default: say("I see no door there. Do you see? You must be a cyclope."); break;
  }
}

void close_cmd() {
  if (refuse_outdoors()) return;
  const std::string word = choose_direction_word("In which direction", "is the door you want to", "close?");
  if (!is_step_word(word)) return;
  redraw_map_window();
  const uint8_t c = page_cell_dir(word);
  const int x = step_state.target_x, y = step_state.target_y;
  if (c == kDoor) {
    say("It`s already closed.");
  } else if (c == kLockedDoor) {
    say("It`s already closed - even locked.");
  } else if (c == kOpenDoor) {
    const int n = creature_at_cell(x, y);
    // A creature standing in the doorway keeps the door open.
    if (n != 0) {
      say(creature_display_name(n) + " is on the way.");
    } else {
      set_cell(x, y, kDoor);
      redraw_map_window();
      put_message("Closed.", false);
    }
  } else {
    say("Close what? I see no door there. You are quite a guy if you do.");
  }
}

void kick_cmd() {
  if (hero_has_effect(effect::kLevitation)) {
    say("Quite useles kick around here in the sky. I mean you're levitating");
    return;
  }
  const std::string word = choose_direction_word("Which direction you", "would like to kick", "");
  if (!is_step_word(word)) {
    say("Decided to save you legs, or what? ");
    return;
  }
  redraw_map_window();
  play_sound_list("Chop");
  // c is not const: kicking an altar turns it into a confessional, and the checks below then see
  // that cell.
  uint8_t c = page_cell_dir(word);
  const int x = step_state.target_x, y = step_state.target_y;
  if (c == kKeyholeDoor) {
    say("You kick the door assuming it will crash open, but it won`t!");
    say("Autch! You just hurt your leg... This door has good lock and keyhole...");
    say("You will need a right key to open this one.");
    return;
  }
  if (c == kAltar) {
    say("As you kick the altar something spills your strentgh away.");
    say("You hear the voice of your God ...");
    say("\"In the place of the sacrilege, you`ve chance to compensate your mistake.\" ");
    // Spirituality drops by 30 but stays at least 1: 25 becomes 1, and 100 becomes 70.
    hero.virtues[kSpirituality] = hero.virtues[kSpirituality] <= 30 ? 1 : uint8_t(hero.virtues[kSpirituality] - 30);
    set_cell(x, y, kConfessional);
    redraw_map_window();
    c = kConfessional;
  }
  // Both strength checks must pass, and a broken lock leaves bare floor, not an open door;
  // experience is 5, plus 10 here if a creature stood beyond, plus door_hits_creature_beyond's own
  // 10 if it was active, so 25 at most.
  if (c == kLockedDoor && !game.outdoors) {
    const bool first = d18_check(hero.attributes[kStr]);
    const bool second = d18_check(hero.attributes[kStr]);
    if (!(first && second)) {
      say("THUMP! You just managed to hurt your beautiful leg.");
      return;
    }
    say("As you kick the door, it crashes open.");
    set_cell(x, y, kFloor);
    redraw_map_window();
    if (door_hits_creature_beyond(word, true)) hero.experience += 10;
    hero.experience += 5;
    return;
  }
  // A loose slab becomes floor, and the kick still goes on to kick_creature on the same cell.
  if (!game.outdoors && (c == kHSlab || c == kVSlab)) {
    set_cell(x, y, kFloor);
    say("You kick this slack place in the wall. WHACK! ");
    play_sound_list("Chop");
    say("Loose slab drops to another side of the wall.");
    hero.experience += 20;
    redraw_map_window();
  }
  // A plain door opens without a strength check, and a light creature beyond is knocked off
  // balance whether it was active or not.
  if (!game.outdoors && c == kDoor) {
    set_cell(x, y, kOpenDoor);
    redraw_map_window();
    door_hits_creature_beyond(word, false);
  }
  // Every case not returned above ends by kicking whatever creature stands on the target cell.
  kick_creature(x, y);
}

void search_cmd() {
  // kWords and kNames run in parallel: each direction word pairs with the name at the same index.
  static const char* const kWords[8] = {"p", "e", "i", "l", "ko", "ka", "lo", "lu"};
  static const char* const kNames[8] = {"north", "south", "east", "west",
                                        "north-east", "south-east", "south-west", "north-west"};
  // One examine check covers all eight directions; each hidden door then found becomes a plain
  // door worth 25 experience.
  if (d18_check(hero.attributes[kExa])) {
    for (int i = 0; i < 8; ++i) {
      if (page_cell_dir(kWords[i]) != kHiddenDoor) continue;
      set_cell(step_state.target_x, step_state.target_y, kDoor);
      say(std::string("Hidden door found from ") + kNames[i] + "!");
      hero.experience += 25;
    }
    redraw_map_window();
  }
  // The scan stops at the first empty slot, so only slots before it are searched.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    // Only things on the hero's page within one cell on each axis count, including the hero's own
    // cell.
    if (!on_hero_page(m) || std::abs(m.x - hero.x) > 1 || std::abs(m.y - hero.y) > 1) continue;
    // Each thing needs its own examine check; one that fails stays hidden until a later search.
    if (m.kind == stuff::kTrap) {
      if (!d18_check(hero.attributes[kExa])) continue;
      say("You found a trap!");
      // A found trap is marked on the map, and the slot keeps its kind and value.
      set_cell(m.x, m.y, kFloorTrap);
      if (m.value == 1) say("It is a pit under covered hole!");
      else if (m.value == 2) say("It is a poison spike on the floor");
      else if (m.value >= 3 && m.value <= 5) say("It is a trapwire which activates some bigger trap.");
      else if (m.value >= 6) say("It is a trapslab which activates some bigger trap.");
      redraw_map_window();
    } else if (m.kind == stuff::kTrappedChest) {
      if (!d18_check(hero.attributes[kExa])) continue;
      say("You found a trap from the chest!!!");
      say("Now you know how to open it without activating a trap.");
      // A chest whose trap is found becomes a plain closed chest and no longer counts as trapped.
      m.kind = stuff::kClosedChest;
      hero.experience += 20;
    } else if (m.kind == stuff::kHiddenTrap) {
      if (!d18_check(hero.attributes[kExa])) continue;
      say("You found a trap from the furniture!!!");
      say("You removed it too... it was so easy trap...");
      m.kind = stuff::kRemoved;
      hero.experience += 20;
    }
  }
}

}  // namespace classic
