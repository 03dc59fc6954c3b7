/*
 * Moves one creature by one cell per call. It copies the slot into map_stuff.work, works on that
 * copy and writes it back to map_stuff.slots when the creature moves. wander_step takes a random
 * direction, forced inward near the page edges, then lets the creature take what lies under it.
 * creature_chase steps towards the hero, or towards a random cell while he is invisible, and opens
 * doors on the way. flight_step steps away from him and takes the creature off the level when an
 * exit is adjacent. Directions are the words p, e, i, l and four diagonals, turned into offsets by
 * find_direction, and can_step asks creature_can_step from the work record's cell.
 */
#include "classic/core/creature_movement.h"

#include <cstdlib>
#include <initializer_list>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/dryad_forest.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace mapchar;

// Rock, the wall pieces, doors shut, hidden or locked.
bool stops_a_chase(uint8_t c) {
  return in_range(c, kRock, kLastRock) || in_range(c, kFirstBoxPiece, kLastBoxPiece) ||
         one_of(c, {kVWall, kTopLeft, kBottomRight, kDoor, kHiddenDoor, kLockedDoor});
}
// Furniture behind a door keeps it shut.
bool keeps_door_shut(uint8_t c) { return one_of(c, {kBed, kTable, kRowingBoat}); }
bool is_exit(uint8_t c) { return one_of(c, {kUpStairs, kDownStairs, kExit}); }

MapStuff& slot_at(int slot) { return map_stuff.slots[size_t(slot)]; }

// Asks the step test about a direction from the work record's cell.
int can_step(const std::string& word) {
  // The step test takes its start cell from step_state, so the work record's cell is set before
  // every call.
  step_state.target_x = map_stuff.work.x;
  step_state.target_y = map_stuff.work.y;
  return creature_can_step(word);
}

// An unknown word gives no offset, so the target becomes the start cell.
void cell_after(const std::string& word, int x, int y, int& tx, int& ty) {
  const Direction* d = find_direction(word);
  tx = x + (d ? d->dx : 0);
  ty = y + (d ? d->dy : 0);
}

// A closed door at (tx, ty) that the creature opens, going `word`.
bool opens_door(int tx, int ty, const std::string& word) {
  // Only indoors and for wits of 2 or more. The cell one further in the same direction is then
  // checked for furniture.
  if (page_cell(tx, ty) != kDoor || current_creature.wits < 2 || game.outdoors) return false;
  int bx, by;
  cell_after(word, tx, ty, bx, by);
  if (keeps_door_shut(page_cell(bx, by))) return false;
  set_page_cell(hero.page_col, hero.page_row, tx, ty, kOpenDoor);
  return true;
}

bool chase_blocked(int tx, int ty, const std::string& word) {
  // The hero's own cell counts as blocked, so a chaser ends beside him and never on him.
  return (tx == hero.x && ty == hero.y) || can_step(word) == 2 || stops_a_chase(page_cell(tx, ty));
}

// The chase itself, with the hero where the creature thinks he is.
void chase_towards_hero(int slot) {
  redraw_creature_cell();
  MapStuff& w = map_stuff.work;
  w = slot_at(slot);
  game.talk_partner = uint16_t(w.value);
  if (!load_crd_record(w.value)) return;
  const CrdRecord& c = current_creature;
  // Inactive, standing or chained creatures do not chase, and neither does a dryad away from the
  // trees.
  if (c.active == 0 || (c.role == kRoleDryad && page_cell(w.x, w.y) != kTrees) || c.role == kRoleStandsStill ||
      c.role == kRoleChained)
    return;
  // Outdoors, a creature more than 6 cells off on either axis gives up. Its attitude is saved as
  // left-chase and the hero loses 2 Valour if he has more than 5, but this step still goes ahead.
  if (game.outdoors && (std::abs(hero.x - w.x) > 6 || std::abs(hero.y - w.y) > 6)) {
    put_message(current_creature.name + " leaves the chase...", true);
    current_creature.attitude = kAttitudeLeftChase;
    save_crd_record(w.value);
    uint8_t& valour = hero.virtues[kValour];
    if (valour > 5) valour = uint8_t(valour - 2);
  }
  if (next_to_hero(w.x, w.y)) return;
  // The first try runs along x: i when the hero is east, l when west, and only then p or e. A hero
  // 3 cells east and 2 north gives i.
  std::string word = hero.x > w.x ? "i" : hero.x < w.x ? "l" : hero.y < w.y ? "p" : "e";
  int tx, ty;
  cell_after(word, w.x, w.y, tx, ty);
  // Opening a door uses up the turn, so the creature stays where it is.
  if (opens_door(tx, ty, word)) {
    put_message(page_cell_in_view(tx, ty) ? "You see door being opened!" : "Somewhere door creaks open.", true);
    return;
  }
  if (chase_blocked(tx, ty, word)) {
    // The second try runs along y first, then x.
    word = hero.y < w.y ? "p" : hero.y > w.y ? "e" : hero.x > w.x ? "i" : "l";
    cell_after(word, w.x, w.y, tx, ty);
    if (opens_door(tx, ty, word)) {
      put_message("Somewhere door creaks open.", true);
      return;
    }
    if (chase_blocked(tx, ty, word)) {
      const bool north = hero.y < w.y, south = hero.y > w.y, west = hero.x < w.x, east = hero.x > w.x;
      // The third try is the diagonal towards the hero. When the creature is in line with him on
      // one axis there is none, and it stays.
      word = north && west ? "lu" : south && west ? "lo" : south && east ? "ka" : north && east ? "ko" : "";
      if (word.empty()) {
        clear_drawn_flag(w.x, w.y);
        return;
      }
      cell_after(word, w.x, w.y, tx, ty);
      if (opens_door(tx, ty, word)) return;
      // Only the diagonal also refuses a cell that holds another creature.
      if (chase_blocked(tx, ty, word) || creature_at_cell(tx, ty) != 0) {
        clear_drawn_flag(w.x, w.y);
        return;
      }
    }
  }
  w.x = uint8_t(tx);
  w.y = uint8_t(ty);
  slot_at(slot) = w;
}

// Takes gold or an item lying under the wandering creature.
void pick_up_underfoot() {
  MapStuff& w = map_stuff.work;
  const int index = map_stuff_index_at(w.x, w.y);
  if (index == 0) return;
  MapStuff& thing = slot_at(index);
  CrdRecord& c = current_creature;
  const int n = w.value;
  // Gold is taken only from a pile under 255 whose sum with the creature's gold stays at most 255,
  // and only when a sound is chosen. That is always at wits 3, and at wits 2 only with no gold yet
  // and a 1 in 3 chance. Otherwise the gold stays on the floor.
  if (thing.kind == stuff::kGold && thing.value < 255 && c.gold + thing.value <= 255) {
    const char* heard = nullptr;
    if (c.wits == 3) heard = "You hear satisfied laughning and noise of gold pieces dropping to floor";
    else if (c.wits == 2 && c.gold == 0 && random_below(3) == 0) heard = "You hear noise like someone has found some gold";
    if (!heard) return;
    c.gold = uint8_t(c.gold + thing.value);
    thing.kind = stuff::kRemoved;
    save_crd_record(n);
    put_message(heard, true);
    return;
  }
  // An item needs wits above 1, a free second item slot and no shopkeeper present. The first slot
  // fills before the second.
  if (thing.kind == stuff::kItem && c.wits > 1 && c.items[1] == 0 && !game.shopkeeper_present) {
    thing.kind = stuff::kRemoved;
    (c.items[0] == 0 ? c.items[0] : c.items[1]) = uint16_t(thing.value);
    save_crd_record(n);
    if (page_cell_in_view(w.x, w.y)) put_message(c.name + " picks up " + item_name_of(thing.value), true);
  }
}

}  // namespace

// The direction is 1..8 at random, but near an edge it is forced: x<3 gives i, x>37 gives l, y>20
// gives p, y<3 gives e. Later tests win, so at x=2, y=2 the word is e.
void wander_step(int slot) {
  MapStuff& m = slot_at(slot);
  map_stuff.work = m;
  int number = 1 + random_below(8);
  if (m.x < 3) number = 3;
  if (m.x > 37) number = 7;
  if (m.y > 20) number = 1;
  if (m.y < 3) number = 5;
  static const char* const kWords[9] = {"", "p", "ko", "i", "ka", "e", "lo", "l", "lu"};
  const std::string word = kWords[number];
  int tx, ty;
  cell_after(word, m.x, m.y, tx, ty);
  // A step that fails still clears the drawn flag and tries a pickup at the old cell.
  if (can_step(word) == 1 && !(tx == hero.x && ty == hero.y) &&
      (current_creature.role != kRoleDryad || page_cell(tx, ty) == kTrees)) {
    m.x = uint8_t(tx);
    m.y = uint8_t(ty);
    m.kind = stuff::kCreature;
  }
  map_stuff.work = m;
  clear_drawn_flag(m.x, m.y);
  pick_up_underfoot();
}

// While the hero is invisible, 3 chases in 4 aim at a random cell of the page. His real position
// is put back straight afterwards, so only the chase sees the false one.
void creature_chase(int slot) {
  const uint8_t real_x = hero.x, real_y = hero.y;
  if (hero_has_effect(effect::kInvisibility) && random_below(4) != 0) {
    hero.x = uint8_t(1 + random_below(kPageColumns));
    hero.y = uint8_t(1 + random_below(kPageRows));
  }
  chase_towards_hero(slot);
  hero.x = real_x;
  hero.y = real_y;
}

void flight_step(int slot) {
  MapStuff& w = map_stuff.work;
  w = slot_at(slot);
  CrdRecord& c = current_creature;
  if (c.role == kRoleChained) return;
  // A dryad that is off the trees after dryad_forest_event dies, and its slot is marked removed.
  if (c.role == kRoleDryad) {
    dryad_forest_event();
    if (page_cell(w.x, w.y) != kTrees) {
      slot_at(slot).kind = stuff::kRemoved;
      if (page_cell_in_view(w.x, w.y)) {
        draw_creature_glyph(pc::crt::kWhite);
        put_message(c.name + "`s body breaks and you see her spirit flying away...", true);
        pc::crt::gotoxy(screen_column_of(w.x), w.y + 1);
        write_glyphs(std::string(1, char(page_cell(w.x, w.y))));
      } else {
        put_message("You hear dryad dying...", true);
      }
      w.kind = stuff::kRemoved;
      return;
    }
  }
  redraw_creature_cell();
  // An exit on any of the four orthogonal neighbours takes the creature off the level.
  if (is_exit(page_cell(w.x - 1, w.y)) || is_exit(page_cell(w.x + 1, w.y)) || is_exit(page_cell(w.x, w.y - 1)) ||
      is_exit(page_cell(w.x, w.y + 1))) {
    slot_at(slot).kind = stuff::kRemoved;
    put_message(page_cell_in_view(w.x, w.y) ? "You see " + c.name + " escaping away from this level."
                                            : "You hear quickly (foot)steps going far away from you...",
                true);
    clear_creature_cell();
    w.kind = stuff::kRemoved;
    return;
  }
  // Fleeing within 4 cells on both axes gives a 1 in 15 chance of 1 more Justice.
  if (std::abs(w.x - hero.x) < 5 && std::abs(w.y - hero.y) < 5 && random_below(15) == 0)
    hero.virtues[kJustice] = uint8_t(hero.virtues[kJustice] + 1);

  const int start_x = w.x, start_y = w.y;
  const bool north = hero.y < w.y, south = hero.y > w.y, west = hero.x < w.x, east = hero.x > w.x;
  const bool same_row = hero.y == w.y, same_column = hero.x == w.x;
  struct Rule {
    bool when;
    const char* word;
  };
  // The first rule that holds and whose step is free; a cornered creature may
  // even step past the hero in the north.
  const Rule rules[] = {
      {south, "p"},  {north, "e"},  {west, "i"},  {east, "l"},  {same_row, "p"}, {same_row, "e"},
      {same_column && can_step("i") == 2, "l"}, {same_column && can_step("l") == 2, "i"},
      {east, "lu"},  {east, "e"},   {north, "ka"}, {north, "p"}, {north, "i"},  {north, "l"},   {south, "l"},
      {south, "i"},  {north, "lo"}, {west, "ko"}, {west, "ka"}, {south, "ko"},  {south, "lu"},
  };
  bool moved = false;
  // Rules are tried in order, and one whose step is not free is skipped. With the hero south-east
  // and p blocked, the rules whose conditions hold before l are p and e, and e's step is never
  // tried, so l is chosen and the creature steps west.
  for (const Rule& r : rules) {
    if (!r.when || can_step(r.word) != 1) continue;
    int tx, ty;
    cell_after(r.word, w.x, w.y, tx, ty);
    w.x = uint8_t(tx);
    w.y = uint8_t(ty);
    moved = true;
    break;
  }
  // Indoors, a creature with wits above 1 opens a door beside its starting cell on the side away
  // from the hero. Only the first direction whose condition holds is checked, east first, then
  // west, north and south.
  if (!game.outdoors && c.wits > 1) {
    struct Door {
      bool when;
      int dx, dy;
    };
    for (const Door& d : {Door{east, -1, 0}, Door{west, 1, 0}, Door{north, 0, 1}, Door{south, 0, -1}}) {
      if (!d.when) continue;
      if (page_cell(start_x + d.dx, start_y + d.dy) == kDoor)
        set_page_cell(hero.page_col, hero.page_row, start_x + d.dx, start_y + d.dy, kOpenDoor);
      break;
    }
  }
  // Without a move the slot is left as it was, though a door may have opened.
  if (!moved) return;
  slot_at(slot) = w;
  clear_drawn_flag(w.x, w.y);
  draw_countryside_creatures();
}

}  // namespace classic
