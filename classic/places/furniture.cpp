// Furniture and the mechanisms of the dungeon worked by hand: levers,
// containers, what hides in beds and stools, the jump from a table and moving
// a piece of furniture.
#include <algorithm>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/creature_view.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_damage.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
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
#include "classic/places/places.h"
#include "platform/pc.h"

namespace classic {

namespace {

using namespace mapchar;

// Map-stuff kind that ties a lever cell to a slot: its value names the slot to release in the low
// 16 bits. A released slot of this same kind is a hidden passage whose value 0, 1 or 2 picks a
// door, down stairs or up stairs.
constexpr uint8_t kLeverLink = 23;

void say(const std::string& text) { put_message(text, true); }

bool on_hero_page(const MapStuff& m) { return m.page_col == hero.page_col && m.page_row == hero.page_row; }
// at_cell and set_cell both work on the hero's current page only.
bool at_cell(const MapStuff& m, int x, int y) { return on_hero_page(m) && m.x == x && m.y == y; }
void set_cell(int x, int y, uint8_t c) { set_page_cell(hero.page_col, hero.page_row, x, y, c); }

// Writes a changed cell into the remembered view too, so the map shows it at once.
void remember_cell(int x, int y, uint8_t c) {
  std::string& row = level_view.remembered[size_t(y)];
  // x counts from 1 and the row string from 0; cells still blank in the remembered view stay
  // blank, so a flip does not reveal an unseen cell.
  if (x >= 1 && x <= int(row.size()) && row[size_t(x - 1)] != ' ') row[size_t(x - 1)] = char(c);
}

// The kinds grab_container treats as containers: the run kOpenChest..kSack plus three single
// kinds.
bool is_container(uint8_t kind) {
  return (kind >= stuff::kOpenChest && kind <= stuff::kSack) || kind == stuff::kTrappedChest ||
         kind == stuff::kFirstContainer || kind == stuff::kSecondContainer;
}
// The floor kinds a container will take in: kWeapon..kKindOneItem, and gold.
bool is_item_kind(uint8_t kind) {
  return (kind >= stuff::kWeapon && kind <= stuff::kKindOneItem) || kind == stuff::kGold;
}

}  // namespace

// Asks for a direction and flips a lever on that cell between up and down, both on the page and in
// the remembered view. It then looks for a lever link on that cell. A link fires only once, either
// uncovering a passage or copying its target record onto the hero's page, and gives 20 experience.
void pull_lever() {
  const std::string word = choose_direction_word("In which direction", "the lever is?", "");
  redraw_map_window();
  // No word or an unknown direction gives 0, which falls through to the refusal below.
  const uint8_t c = word.empty() || !find_direction(word) ? 0 : page_cell_dir(word);
  if (c != kLeverUp && c != kLeverDown) {
    say("Pull your own lever ... ");
    return;
  }
  step_target(word);
  const int x = step_state.target_x, y = step_state.target_y;
  const uint8_t flipped = c == kLeverUp ? kLeverDown : kLeverUp;
  set_cell(x, y, flipped);
  remember_cell(x, y, flipped);
  redraw_map_window();
  if (c == kLeverUp) {
    play_sound_list("Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop");
    say("You carefully pull the lever down ... ");
  } else {
    play_sound_list("Chop Chop Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2 Chop2");
    say("You carefully push the lever up ... ");
  }
  MapStuff* link = nullptr;
  // The first link slot among the play slots on the lever's cell is used.
  for (int i = 1; i <= kPlaySlots && !link; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == kLeverLink && at_cell(m, x, y)) link = &m;
  }
  // A zero value means there is no link or it is already spent; the lever still flips on every
  // pull.
  if (!link || link->value == 0) return;
  // Only the low 16 bits count: a value of 0x00010005 names slot 5.
  const int target = link->value & 0xFFFF;
  // The link is cleared before the range check, so even a link naming no valid slot is spent by
  // the first pull.
  link->value = 0;
  // A link that names no slot of the table releases nothing.
  if (target < 1 || target > kMapStuffSlots) return;
  hero.experience += 20;
  const MapStuff taken = map_stuff.slots[size_t(target)];
  if (taken.kind == kLeverLink) {
    say("You hear sound of stoneslab moving slowly away from its place ... ");
    struct Passage {
      uint8_t c;
      const char* seen;
    };
    const Passage passages[3] = {{kDoor, "You see a door becoming uncovered behind of false-wall."},
                                 {kDownStairs, "You see downstaircase behind of false-slabs."},
                                 {kUpStairs, "You see upstaircase behind of false-slabs."}};
    // A passage value outside 0..2 ends here, after the stone-slab message, with nothing drawn.
    if (taken.value < 0 || taken.value > 2) return;
    const Passage& p = passages[taken.value];
    set_cell(taken.x, taken.y, p.c);
    redraw_map_window();
    if (page_cell_in_view(taken.x, taken.y)) say(p.seen);
    return;
  }
  say("You hear voice of rubbing stone ... ");
  // Any other kind is copied as a new record at the target's x, y on the hero's page, with its
  // value cut to 16 bits; the target slot itself is left as it was.
  add_map_stuff(taken.kind, hero.page_col, hero.page_row, taken.x, taken.y, int32_t(uint16_t(taken.value)));
  redraw_map_window();
  if (page_cell_in_view(taken.x, taken.y)) say("And you can see what came out from hiding place ... ");
}

// Picks the last container on the chosen cell and offers to open a closed one. It then offers to
// empty its five content slots onto the hero's cell, and to fill the empty ones from items lying
// there.
void grab_container() {
  const std::string word = choose_direction_word("In which direction", "is thing you", "want to grup?");
  redraw_map_window();
  if (word.empty()) {
    say("Grup your pants...");
    return;
  }
  step_target(word);
  const int x = step_state.target_x, y = step_state.target_y;
  int slot = 0;
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (is_container(m.kind) && at_cell(m, x, y)) slot = i;
  }
  if (slot == 0) {
    say("Grup your underpants.");
    return;
  }
  MapStuff& box = map_stuff.slots[size_t(slot)];
  // Content slots outside the table are never touched.
  const int first = box.value;
  // The box's value is its first content slot: with value 200, the contents are slots 200 to 204.
  auto content = [&](int k) -> MapStuff* {
    const int s = first + k;
    return s >= 1 && s <= kMapStuffSlots ? &map_stuff.slots[size_t(s)] : nullptr;
  };
  // Closed and trapped chests open on yes; a locked one refuses and ends the command.
  if (box.kind == stuff::kClosedChest || box.kind == stuff::kLockedChest || box.kind == stuff::kTrappedChest) {
    put_message("It isn`t open... Wanna open it (Y/N)? ", false);
    if (!get_yes_no()) return;
    if (box.kind == stuff::kLockedChest) {
      say("It is locked!");
      return;
    }
    const bool gas = box.kind == stuff::kTrappedChest;
    // The kind is set before the gas and the creatures, so the chest stays open whatever follows.
    box.kind = stuff::kOpenChest;
    say("You succeed. You carefully raise the top of the chest... CNACK!");
    if (gas) {
      say("You hear little \"Puff\"! Damned! This was trapped!");
      say("Cloud of gas puffes out from the chest and surrounds you!");
      game.death_cause = "gas-trapped chest";
      randomize();
      hero_take_damage(uint8_t(roll(10)));
    }
    // Each creature inside gets its content slot cleared and a new creature record on the hero's
    // cell with the same number.
    for (int k = 0; k < 5; ++k) {
      MapStuff* m = content(k);
      if (!m || m->kind != stuff::kCreature) continue;
      const int n = m->value;
      play_sound_list("Swoosh Agh2");
      say(creature_display_name(n) + " jumps out!");
      *m = MapStuff{};
      add_map_stuff(stuff::kCreature, hero.page_col, hero.page_row, hero.x, hero.y, n);
    }
  }
  int filled = 0;
  for (int k = 0; k < 5; ++k)
    if (content(k) && content(k)->kind != stuff::kEmpty) ++filled;
  if (filled > 0) {
    put_message("Do you want to take something out of the chest (Y/N)? ", false);
    if (get_yes_no()) {
      for (int k = 0; k < 5; ++k) {
        // The copy keeps the page fields of the content record but takes the hero's x and y.
        MapStuff* m = content(k);
        if (!m || m->kind == stuff::kEmpty) continue;
        // What finds no free play slot stays in the container.
        if (add_map_stuff(m->kind, m->page_col, m->page_row, hero.x, hero.y, m->value) == 0) continue;
        *m = MapStuff{};
      }
      say("You picked every item beside your feet.");
      say("Let`s see what we got.");
      // The pick-up runs even when some things stayed inside.
      pick_up_cmd(0);
    }
  } else {
    say("This is empty...");
  }
  // Counted after the taking, so slots just emptied can take things back in.
  int empty = 0;
  for (int k = 0; k < 5; ++k)
    if (content(k) && content(k)->kind == stuff::kEmpty) ++empty;
  if (empty == 0) {
    say("You can`t put anything in - this is full!");
    return;
  }
  put_message("Do you want to put something in (Y/N)? ", false);
  if (!get_yes_no()) return;
  // Each empty content slot takes one floor item from the hero's cell. The floor search stops at
  // the first empty table slot, and filling ends once no item is found.
  for (int k = 0; k < 5; ++k) {
    MapStuff* m = content(k);
    if (!m || m->kind != stuff::kEmpty) continue;
    int found = 0;
    for (int i = 1; i <= kMapStuffSlots && !found; ++i) {
      const MapStuff& f = map_stuff.slots[size_t(i)];
      if (f.kind == stuff::kEmpty) break;
      if (is_item_kind(f.kind) && at_cell(f, hero.x, hero.y) && &f != m) found = i;
    }
    if (!found) break;
    MapStuff& floor = map_stuff.slots[size_t(found)];
    *m = floor;
    // The floor record becomes kRemoved with x set to 0, so it no longer lies on the hero's cell.
    floor.kind = stuff::kRemoved;
    floor.x = 0;
  }
  say("You put in everyting possible from beside your feet.");
}

// Walks the table up to the first empty slot and turns every hidden creature, trap and item on the
// hero's cell into its visible kind; a trap also sets game.trap_sprung.
void check_under_furniture(const std::string& furniture) {
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if (!at_cell(m, hero.x, hero.y)) continue;
    if (m.kind == stuff::kHiddenCreature) {
      say("Ooops! There was " + creature_display_name(m.value) + " hiding under this " + furniture + "!");
      m.kind = stuff::kCreature;
    } else if (m.kind == stuff::kHiddenTrap) {
      say("Oh no! There was trap in this " + furniture + "!");
      m.kind = stuff::kTrap;
      game.trap_sprung = true;
    } else if (m.kind == stuff::kHiddenItem) {
      say("Autch! There was " + item_name_of(m.value) + " on this " + furniture + "!");
      m.kind = stuff::kItem;
    }
  }
}

// Reads the cell before leaving the table. Indoors, a hole in the wall ends the command at once.
// Otherwise the first creature record on his cell, if any, is made inactive, takes roll(3) wounds
// and gives 10 experience. Outdoors all of that is skipped, leave_table included, and only the
// stool or bed effect follows.
void jump_from_table() {
  redraw_map_window();
  const uint8_t now = raw_page_cell(hero.x, hero.y);
  if (!game.outdoors) {
    draw_hero_glyph();
    leave_table();
    draw_hero_panel();
    if (now == kHoleInWall) {
      say("You can enter to hole now when climbing from this table... GOOD!");
      return;
    }
    say("You jumped down from the table!");
    int n = 0;
    for (int i = 1; i <= kPlaySlots && !n; ++i) {
      const MapStuff& m = map_stuff.slots[size_t(i)];
      if (m.kind == stuff::kCreature && at_cell(m, hero.x, hero.y)) n = m.value;
    }
    if (n != 0) {
      const std::string name = creature_display_name(n);
      say("You jumped on the " + name + "! Har... Nice trick!");
      hero.experience += 10;
      play_sound_list("Throw Chop Chop Agh");
      // The inactive mark is written only when the record loads; the wound is dealt either way.
      if (load_crd_record(n)) {
        current_creature.active = 0;
        save_crd_record(n);
      }
      wound_creature(roll(3), n);
      if (!creature_is_dead(n)) say(name + " goes off balance and gets some damages...");
    } else {
      say("What a pity! There was not any creature under you.");
    }
  }
  if (now == kStool) {
    say("You jumped on the stool!");
    play_sound_list("Chop Chop Chop Chop2 Chop2 Chop2 Chop");
    if (game.shopkeeper_present || game.barkeeper_present) {
      say("Good old stools of this place won`t break!");
    } else {
      const LitRoom& room = map_window.lit_room;
      // Only the room's left and top edges are compared: with left 3 and the hero at x 5, 3 < 4
      // holds, so that edge counts as lit.
      const bool lit = room.left < hero.x - 1 && room.top < hero.y - 1;
      set_cell(hero.x, hero.y, lit ? kLitFloor : kFloor);
      say("Stool broke!");
      hero.experience += 5;
    }
  } else if (now == kBed) {
    say("You jumped on the bed!");
    play_sound_list("Chop Chop2 Chop2 Chop Chop2 Chop");
    say("Nice bounce! BOING!");
    hero.experience += 5;
  }
}

namespace {

// A bed or a table needs strength: false (with its message) when it won't budge.
bool strong_enough(uint8_t f) {
  // Stools and barrels always move.
  if (f != kBed && f != kTable) return true;
  if (random_below(20) < hero.attributes[kStr]) return true;
  say(f == kBed ? "Hnggggh! You are not strong enough... the bed won`t budge."
                : "RRRGGGH! You are not strong enough... the table won`t budge.");
  return false;
}

}  // namespace

// Refuses in shops and outdoors, asks where the furniture is and where to put it, then swaps the
// two cells. Beds and tables face the strength draw twice, once before the second prompt and again
// through strong_enough, and both draws must pass. Hidden things and barrel contents follow the
// furniture, and a sleeper or sitter on the old cell may fall.
void move_furniture() {
  if (game.shopkeeper_present) {
    say("You see that counter etc. furnitures are nailed to floor.");
    return;
  }
  if (game.outdoors) {
    say("It is not possible in the countryside.");
    return;
  }
  randomize();
  const std::string from = choose_direction_word("In which direction", "is the furniture", "you want to move");
  if (from.empty() || !find_direction(from)) {
    redraw_map_window();
    return;
  }
  step_target(from);
  const int sx = step_state.target_x, sy = step_state.target_y;
  const uint8_t f = page_cell(sx, sy);
  if (f != kBed && f != kStool && f != kTable && f != kBarrel) {
    redraw_map_window();
    say("What kind of furniture is that!?");
    return;
  }
  // The hero's own cell is checked here, not the furniture's.
  if (page_cell(hero.x, hero.y) == kHoleInWall) {
    redraw_map_window();
    say("Can`t move it throught this hole...");
    return;
  }
  if (f == kBed || f == kTable) {
    if (random_below(20) >= hero.attributes[kStr]) {
      redraw_map_window();
      say(f == kBed ? "Hnggggh! You are not strong enough... the bed won`t budge."
                    : "RRRGGGH! You are not strong enough... the table won`t budge.");
      return;
    }
  }
  const std::string to = choose_direction_word("And to which direction", "you want to move", "this furniture");
  redraw_map_window();
  if (to.empty() || !find_direction(to)) return;
  step_target(to);
  const int dx = step_state.target_x, dy = step_state.target_y;
  const uint8_t dest = page_cell(dx, dy);
  if (dest != kFloor && dest != kLitFloor) {
    say("That location is full of stuff!?");
    return;
  }
  if (!strong_enough(f)) return;
  // The source takes the destination's floor kind, so lit and plain floor trade places with the
  // furniture.
  set_cell(sx, sy, dest);
  set_cell(dx, dy, f);
  redraw_map_window();
  hero.experience += 5;
  say("Done... Huh...");
  // Only hidden things and barrel contents move along; the walk ends at the first empty play slot.
  for (int i = 1; i <= kPlaySlots; ++i) {
    MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind == stuff::kEmpty) break;
    if ((m.kind == stuff::kHiddenTrap || m.kind == stuff::kHiddenItem || m.kind == stuff::kHiddenCreature ||
         m.kind == stuff::kBarrelContents) &&
        at_cell(m, sx, sy)) {
      m.x = uint8_t(dx);
      m.y = uint8_t(dy);
    }
  }
  // The creature is looked for on the old cell, which the furniture has just left; talk_partner is
  // set whatever the creature is doing.
  const int n = creature_at_cell(sx, sy);
  if (n != 0) {
    game.talk_partner = uint16_t(n);
    if (load_crd_record(n)) {
      const std::string name = current_creature.name;
      // A sleeper on a moved bed takes the role kRoleUnaware2, while a sitter on a moved stool
      // loses its role and is provoked; both get attitude 4 and give 10 experience.
      if (current_creature.role == kRoleAsleep && f == kBed) {
        current_creature.role = kRoleUnaware2;
        current_creature.attitude = 4;
        save_crd_record(n);
        const std::string text = name + " falls to the floor. CHUMP!";
        put_message(text, false);
        play_sound_list("Throw Chop");
        say(text);
        say(name + " looks like little bit confused.");
        say("Har! You`re mean!");
        hero.experience += 10;
      } else if (current_creature.role == kRoleSitting && f == kStool) {
        current_creature.role = 0;
        current_creature.attitude = 4;
        save_crd_record(n);
        const std::string text = "You quickly wrench the stool away. " + name + " falls down!";
        put_message(text, false);
        play_sound_list("Swoosh Chop");
        say(text);
        say(name + " looks you angrily!");
        hero.experience += 10;
        provoke_creature(n);
      }
    }
  }
  // Only the first barkeeper found among the play slots reacts, and only when its cell is in view;
  // a barkeeper out of view ends the search at once.
  for (int i = 1; i <= kPlaySlots; ++i) {
    const MapStuff& m = map_stuff.slots[size_t(i)];
    if (m.kind != stuff::kCreature || !load_crd_record(m.value) || current_creature.role != kRoleBarkeeper) continue;
    if (!page_cell_in_view(m.x, m.y)) break;
    say("Bartender shouts: \"HEY! Don`t ya make mess here!\"");
    if (random_below(2) == 0) {
      say("Bartender throws empty bottle to your head ...");
      // The max keeps the roll's argument at least 1.
      add_hero_effect(effect::kConfusion, roll(std::max(1, effect_base_turns(effect::kConfusion))));
      say("You feel light headed... maybe you got brain damage :-)");
      // Honour of 5 or less is left as it is.
      if (hero.virtues[kHonour] > 5) hero.virtues[kHonour] = uint8_t(hero.virtues[kHonour] - 5);
    }
    break;
  }
}

}  // namespace classic
