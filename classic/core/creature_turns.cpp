// The creatures' turn.
#include "classic/core/creature_turns.h"

#include <cstdlib>
#include <string>

#include "classic/core/core_commands.h"
#include "classic/core/creature_attacks.h"
#include "classic/core/creature_encounters.h"
#include "classic/core/creature_movement.h"
#include "classic/core/creature_records.h"
#include "classic/core/dryad_forest.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_step.h"
#include "classic/core/item_records.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/core/level_record.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;

MapStuff& slot_at(int slot) { return map_stuff.slots[size_t(slot)]; }

// Attitudes 3..12 get one action. Otherwise the creature's speed against the hero's decides. With
// the hero at 4, a creature at 4 or less gets 1, at 10 gets 2 (since 12 >= 10), and at 13 gets 3.
int actions_of(const CrdRecord& c) {
  if (c.attitude >= 3 && c.attitude <= 12) return 1;
  if (hero.speed >= c.speed) return 1;
  return 3 * hero.speed >= c.speed ? 2 : 3;
}

// To act, a creature must sit at row <= kPageRows and column 1..kPageColumns, on the hero's page
// (and in his region outdoors), and within 10 cells of him in both x and y.
bool acts_this_turn(const MapStuff& m) {
  if (m.kind != stuff::kCreature || m.y > kPageRows || m.x < 1 || m.x > kPageColumns) return false;
  if (game.outdoors && (m.region_x != hero.region_x || m.region_y != hero.region_y)) return false;
  if (m.page_col != hero.page_col || m.page_row != hero.page_row) return false;
  return std::abs(m.x - hero.x) <= 10 && std::abs(m.y - hero.y) <= 10;
}

void say_speech(const CrdRecord& c) {
  // The first character is the speech code, so the text starts at index 1 and is cut to 40
  // characters. A line holding only the code says nothing.
  if (c.speech.size() > 1) put_message(c.name + " says: \"" + c.speech.substr(1, 40) + "\"", true);
}

// A tame animal brings what it carries to the hero and fetches what lies around.
void tame_animal(int slot) {
  MapStuff& w = map_stuff.work;
  CrdRecord& c = current_creature;
  // The record number comes from the work record's value, and every save in this function uses it.
  const int n = w.value;
  if (next_to_hero(w.x, w.y) && c.items[0] != 0) {
    add_map_stuff(stuff::kItem, w.page_col, w.page_row, w.x, w.y, c.items[0]);
    draw_creature_glyph(kWhite);
    const int item = c.items[0];
    put_message(c.name + " drops " + item_name_of(item), true);
    c.items[0] = 0;
    save_crd_record(n);
  }
  // Runs when the animal is more than 5 cells off in x or y, or still carries something. It picks
  // up only with empty paws, and chases in either case.
  if (std::abs(w.x - hero.x) > 5 || std::abs(w.y - hero.y) > 5 || c.items[0] != 0) {
    const int index = map_stuff_index_at(w.x, w.y);
    // Only an item goes into its paws, whatever kind of item it lies as:
    // gold, a corpse or a weapon stays.
    if (index != 0 && c.items[0] == 0 && stuff::is_item(slot_at(index).kind) &&
        slot_at(index).value >= 1 && slot_at(index).value < record_count(files.items)) {
      MapStuff& thing = slot_at(index);
      c.items[0] = uint16_t(thing.value);
      thing.kind = stuff::kRemoved;
      save_crd_record(n);
      draw_creature_glyph(kWhite);
      put_message(c.name + " picks " + item_name_of(thing.value) + ".", true);
    }
    // After the chase the record is read again and the work record is refreshed from the slot, so
    // the rest of the action sees the animal where it now stands.
    creature_chase(slot);
    load_crd_record(n);
    w = slot_at(slot);
  }
}

// The checks after the speech codes and the ogre, in their order.
void everyday_action(int slot, bool visible, bool glyph_shown) {
  MapStuff& w = map_stuff.work;
  CrdRecord& c = current_creature;
  const int n = w.value;
  const bool adjacent = next_to_hero(w.x, w.y);
  // A fleeing creature drops any role below kRoleKept, except chained ones. The record is saved
  // even when the role is kept.
  if (c.attitude == kAttitudeFleeing && c.role != kRoleNone && c.role != kRoleChained) {
    if (c.role < kRoleKept) c.role = kRoleNone;
    save_crd_record(n);
  }
  if (speech_code(c) == '@' && visible) {
    draw_creature_glyph(kRed);
    put_message(c.name + " looks you like it has something important to tell you.", true);
    put_message(c.name + ": \"" + c.speech.substr(1) + "\"", true);
    // An '@' message is given once: clearing the speech and saving it ends the code for good.
    c.speech.clear();
    save_crd_record(n);
  }
  // A '#' shout comes in about one turn in six while the creature is seen, and its speech line
  // stays.
  if (speech_code(c) == '#' && visible && random_below(6) == 0) {
    draw_creature_glyph(kRed);
    put_message(c.name + " shouts something with loud voice and tries to stop people!", true);
    const std::string shout = c.name + ": \"" + c.speech.substr(1) + "\"";
    put_message(shout, false);
    play_sound_list("Music6");
    put_message(shout, true);
  }
  if (c.role == kRoleTrader && adjacent) {
    draw_creature_glyph(kRed);
    vagrant_trader();
    return;
  }
  if (c.role == kRoleWhore || c.role == kRoleGuard) return;
  // Reaching the trigger row wakes the creature: the countdown and the trigger end, and it loses
  // its role.
  if (c.trigger_row != 0 && hero.y == c.trigger_row) {
    put_message(c.name + " turns towards you...", true);
    c.vanish_countdown = 0;
    c.trigger_row = 0;
    c.role = kRoleNone;
    save_crd_record(n);
  }
  // The countdown drops only while the creature is seen. A countdown of 1 seen this turn reaches 0
  // and the creature disappears at once; unseen, it waits at 1.
  if (c.vanish_countdown > 0) {
    if (visible) {
      --c.vanish_countdown;
      save_crd_record(n);
    }
    if (c.vanish_countdown > 0) return;
    put_message(c.name + " disappears...", true);
    // The removal is marked in the slot itself, so run_creatures sees it after the action returns.
    slot_at(slot).kind = stuff::kRemoved;
    return;
  }
  switch (c.role) {
    case kRoleSitting: return;
    case kRolePraying:
      if (random_below(15) == 0) {
        c.role = kRoleNone;
        save_crd_record(n);
        if (visible) put_message(c.name + " ends its prayer and stands up ... ", true);
      }
      return;
    case kRoleUnaware1:
      if (visible) {
        c.role = kRoleNone;
        save_crd_record(n);
        put_message(creature_display_name(n) + " notices you!", true);
      }
      return;
    case kRoleUnaware2:
    case kRoleUnaware3:
      if (visible) {
        // A seen Unaware3 becomes Unaware2, then Unaware1, and notices the hero on the third seen
        // turn.
        c.role = uint8_t(c.role - 1);
        save_crd_record(n);
      }
      return;
    case kRoleTied:
    case kRoleAsleep: return;
    default: break;
  }
  // An inactive creature stirs with a 1 in 5 chance and does nothing else that turn.
  if (c.active == 0) {
    if (random_below(5) == 0) {
      c.active = 1;
      save_crd_record(n);
    }
    return;
  }
  if (c.attitude == kAttitudeFleeing) {
    redraw_creature_cell();
    flee_step(slot);
    return;
  }
  if (c.attitude == kAttitudeHostile) {
    redraw_creature_cell();
    w = slot_at(slot);
    creature_fight_turn(slot);
    if (c.role == kRoleDryad) dryad_forest_event();
    redraw_creature_cell();
    // A hit-and-run creature attacks, then takes a flight step. Its record is then read again and
    // set hostile once more, but only if that read succeeds.
    if (c.role == kRoleHitAndRun) {
      flee_step(slot);
      if (load_crd_record(n)) {
        c.attitude = kAttitudeHostile;
        save_crd_record(n);
      }
    }
    return;
  }
  // A robber with attitude 2..11 fights when it is seen and adjacent, and chases otherwise.
  if (c.role == kRoleRobber && c.attitude >= 2 && c.attitude <= 11) {
    w = slot_at(slot);
    if (visible && adjacent) {
      creature_fight_turn(slot);
      redraw_creature_cell();
    } else {
      creature_chase(slot);
    }
    return;
  }
  // glyph_shown covers the outdoor case, where the action's first redraw has already wiped the
  // glyph before this check.
  if ((glyph_shown || screen_shows_creature(screen_column_of(w.x), w.y + 1)) && visible) {
    draw_creature_glyph(kBrown);
    react_on_sight(n);
  }
  redraw_creature_cell();
  // Creatures that stand still or are chained never wander.
  if (c.role != kRoleStandsStill && c.role != kRoleChained) wander_step(slot);
}

}  // namespace

void flee_step(int slot) {
  flight_step(slot);
  // flight_step reports a departure through the work record. Copying that mark into the slot lets
  // run_creatures see it.
  if (map_stuff.work.kind == stuff::kRemoved) slot_at(slot).kind = stuff::kRemoved;
  clear_drawn_flag(map_stuff.work.x, map_stuff.work.y);
}

void creature_action(int slot, bool glyph_shown) {
  MapStuff& w = map_stuff.work;
  CrdRecord& c = current_creature;
  const int n = w.value;
  game.talk_partner = uint16_t(n);
  const bool visible = page_cell_in_view(w.x, w.y);
  // A name starting with "Tame" runs the fetching first, then goes on through the rest of the
  // chain.
  if (c.name.rfind("Tame", 0) == 0) tame_animal(slot);
  if (visible) game.run_key = kNoRun;
  // While unseen, a creature makes an ambient sound with a 1 in 50 chance.
  if (!visible && random_below(50) == 0) ambient_sound();
  const bool adjacent = next_to_hero(w.x, w.y);
  // open covers attitudes 2..12, which leaves out wary (0), hostile (1) and fleeing (13).
  const bool open = c.attitude >= 2 && c.attitude <= 12;
  if (speech_code(c) == '$' && adjacent && open) {
    play_sound_list("Chop");
    draw_creature_glyph(kWhite);
    put_message(c.name + " bumps to you (by mistake?).", true);
    say_speech(c);
  } else if (speech_code(c) == '%' && adjacent && open) {
    draw_creature_glyph(kWhite);
    put_message(c.name + " begs you for money.", true);
    say_speech(c);
    beg_window();
  } else if (c.fierceness == 3 && adjacent && c.attitude != kAttitudeFleeing) {
    draw_creature_glyph(kWhite);
    const std::string closer = "As " + c.name + " comes closer you see sharp eyetooths in its mouth!";
    put_message(closer, false);
    play_sound_list("Music6");
    put_message(closer, false);
    put_message("\"OH NO!\", you shout! You see this " + c.name + " is bloodthirsty Ogre!", true);
    c.name = "Ogre";
    c.fierceness = 2;
    c.attitude = kAttitudeHostile;
    put_message(c.name + " growls and attacks!", true);
    save_crd_record(n);
  } else {
    everyday_action(slot, visible, glyph_shown);
  }
}

void run_creatures() {
  MapStuff& w = map_stuff.work;
  // Slots are walked from 1 up to the first empty one. Removed slots are passed over by
  // acts_this_turn rather than ending the loop.
  for (int i = 1; i <= kMapStuffSlots; ++i) {
    MapStuff& m = slot_at(i);
    if (m.kind == stuff::kEmpty) break;
    // A hero who has fallen is set upon no more: his death comes next.
    if (hero.hit_points == 0) return;
    w = m;
    // A creature slot with record 0 is removed instead of being read.
    if (m.kind == stuff::kCreature && m.value == 0) {
      m.kind = stuff::kRemoved;
      continue;
    }
    // The work record is the copy the appearance works on, and the result is copied back into the
    // slot before the checks.
    if (m.kind == stuff::kHiddenShy || m.kind == stuff::kHiddenBold) {
      hidden_creature_appears();
      m = w;
    }
    // A led creature that the hero no longer leads becomes a plain creature. The one he leads
    // keeps its kind, so acts_this_turn passes it over.
    if (m.kind == stuff::kLedCreature && m.value != hero.led_creature) m.kind = stuff::kCreature;
    if (!acts_this_turn(m)) continue;
    const int n = m.value;
    if (!load_crd_record(n)) continue;
    // The number of actions is counted once, from the record as first loaded.
    const int actions = actions_of(current_creature);
    for (int action = 0; action < actions; ++action) {
      w = m;
      const uint8_t role = current_creature.role;
      // Whether the hero sees it is read before the outdoor redraw below
      // takes its glyph off for the step.
      const bool glyph_shown = screen_shows_creature(screen_column_of(m.x), m.y + 1);
      if (game.outdoors && role != kRoleChained && role != kRoleStandsStill && role != kRoleTied && role != kRoleAsleep &&
          role != kRoleSitting)
        redraw_creature_cell();
      const int old_x = m.x, old_y = m.y;
      const int old_column = screen_column_of(old_x);
      // The character on screen at the old cell is saved before the action, so it can be put back
      // if the creature moves indoors.
      const uint8_t shown = screen_char(old_column, old_y + 1);
      creature_action(i, glyph_shown);
      const bool removed = m.kind == stuff::kRemoved;
      // A fleeing or hit-and-run creature keeps the kind its action left. Others go back to a
      // plain creature unless they were removed.
      if (current_creature.attitude != kAttitudeFleeing && current_creature.role != kRoleHitAndRun && !removed)
        m.kind = stuff::kCreature;
      m.value = n;
      w = m;
      // Indoors, a move redraws the old cell: first the saved character if the cell is in view,
      // then the remembered map character over it unless that is '_'.
      if (!game.outdoors && (m.x != old_x || m.y != old_y) && old_y >= 1) {
        if (page_cell_in_view(old_x, old_y)) {
          gotoxy(old_column, old_y + 1);
          write_glyphs(std::string(1, char(shown)));
        }
        const uint8_t remembered = uint8_t(level_view.remembered[size_t(old_y)][size_t((old_x - 1) % kPageColumns)]);
        if (remembered != '_') {
          // The remembered glyph gets its own look when the creature's new cell is in view, and
          // dim gray otherwise.
          const uint8_t colour = page_cell_in_view(m.x, m.y) ? look_of_glyph(remembered, old_x, old_y, true).colour
                                                             : uint8_t(is_mono() ? kLightGray : kDarkGray);
          put_cell(old_column, old_y + 1, remembered, colour);
        }
        // A creature that shared the hero's cell leaves him standing on it.
        if (old_x == hero.x && old_y == hero.y) draw_hero_glyph();
      }
      if (removed || game.session_state != kPlaying || hero.hit_points == 0) break;
      // Each further action starts from a fresh read, and a failed read ends this creature's turn.
      if (action + 1 < actions && !load_crd_record(n)) break;
    }
  }
  const int beside = creature_at_cell(hero.x, hero.y);
  if (beside != 0) {
    // Outdoors its turn drew the ground over the hero standing on its cell.
    draw_hero_glyph();
    put_message("There is " + creature_display_name(beside) + " just beside you.", true);
  }
}

}  // namespace classic
