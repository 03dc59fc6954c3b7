// The turn loop: one pass reads a key and runs its command; a pass that spent
// time ends the turn. Also the level change.
#include "classic/program/turn_loop.h"

#include <optional>

#include "classic/core/core_commands.h"
#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_effects.h"
#include "classic/core/hero_panel.h"
#include "classic/core/item_records.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/core/speaker_tunes.h"
#include "classic/core/text_screen.h"
#include "classic/places/level_exits.h"
#include "classic/places/locations.h"
#include "classic/places/magic_effects.h"
#include "classic/places/per_turn_update.h"
#include "classic/places/places.h"
#include "classic/places/places_state.h"
#include "classic/program/key_dispatch.h"
#include "classic/program/overlay_ops.h"
#include "classic/program/session.h"
#include "platform/pc.h"

namespace classic {
namespace {

using namespace pc::crt;
using namespace mapchar;

void write_level_back() {
  write_level_record();
  record_close(files.level);
  record_close(files.objects);
}

void end_of_turn() {
  messages.review_pos = 10;
  if (game.outdoors && page_cell(hero.x, hero.y) == kRowingBoat) {
    if (hero.riding) {
      put_message("HAHAHA! Ever tried to enter rowing-boat with horse!", true);
    } else {
      put_message("You end your crossing.", true);
      if (hero.first_weapon || hero.second_weapon) {
        put_message("Well,well... take your weapons off and you can even row!", true);
      } else {
        hero.rowing = 1;
        set_status_text("Rowing");
        set_page_cell(hero.page_col, hero.page_row, hero.x, hero.y, kWater);
      }
    }
  }
  if (hero_has_effect(effect::kGreasyFingers)) {
    auto drop = [](int16_t& weapon) {
      play_sound_list("Swoosh");
      put_message("Your " + weapon_name_of(weapon) + " drops down from your greasy hands.", true);
      add_map_stuff(stuff::kWeapon, hero.page_col, hero.page_row, hero.x, hero.y, weapon);
      weapon = 0;
      draw_hero_panel();
    };
    if (hero.first_weapon && !game.shopkeeper_present) drop(hero.first_weapon);
    if (hero.second_weapon) drop(hero.second_weapon);
  }
  for (int i = 1; i <= kEffectSlots; ++i) {
    if (hero.effect_turns[size_t(i)] > 0) --hero.effect_turns[size_t(i)];
    if (hero.effects[size_t(i)] != 0 && hero.effect_turns[size_t(i)] == 0) end_magic_effect(i);
  }
  turn_update();
  run_creatures();
  redraw_map_window();
  if (game.attack_style == 5) {
    turn_update();
    run_creatures();
    redraw_map_window();
  }
  game.attack_style = 0;
  if (!game.outdoors) {
    if (hero.light > 0) --hero.light;
    if (hero.light >= 1 && hero.light <= 9) put_message("Your light source is going faint...", true);
  }
}

void level_change() {
  // The level gone to is measured first: a damaged one stops the program
  // before the change is written, and the hero stays where his last save has him.
  refuse_damaged_level();
  write_level_change();
  load_session();
  game.dressing_turns = 1;
}

void place_checks() {
  const PlacesState::Spot here{hero.level_name, hero.region_x, hero.region_y, hero.page_col,
                               hero.page_row,   hero.x,        hero.y,        game.turn_count};
  if (place_state.place_dealt_with == here) {
    clear_pending_key();
    return;
  }
  place_state.place_dealt_with.reset();
  bool acted = false;
  uint8_t c = page_cell(hero.x, hero.y);
  if (c == kUpStairs || c == kDownStairs || c == kExit) {
    use_exit();
    game.dressing_turns = 1;
    acted = true;
  }
  c = page_cell(hero.x, hero.y);
  if (c == kAltar) {
    pray_at_altar();
    acted = true;
  }
  c = page_cell(hero.x, hero.y);
  if (c == kTownGate) {
    town_gate_guard();
    acted = true;
  } else {
    place_state.gate_dealt_with = false;
  }
  c = page_cell(hero.x, hero.y);
  if (c == kTemple) {
    enter_place_cell();
    acted = true;
  }
  c = page_cell(hero.x, hero.y);
  if (c == kConfessional) {
    confession();
    acted = true;
  }
  clear_pending_key();
  c = page_cell(hero.x, hero.y);
  if (c == kEntrance || c == kTower ||
      (game.outdoors && (c == kDoor || c == kTrainingHall || c == kShop || c == kOffice))) {
    enter_place_cell();
    acted = true;
  }
  // Where he stood when it acted, and the turn: moved on by it (through a
  // door, turned back at a gate), he meets whatever waits where he now stands,
  // and staying, he meets it again once a turn has passed.
  if (acted) place_state.place_dealt_with = here;
}

// A key ends a rest or a learning under way: the key is taken and goes, and
// the hero is told.
void stop_on_a_key(bool& under_way, const char* told) {
  if (!under_way || !pc::dos_kbhit()) return;
  read_key_code();
  clear_pending_key();
  set_status_text("");
  put_message(told, true);
  under_way = false;
}

// A hiccup or a louse's tickle: a turn of the land passes with it. The hero
// spent no time on it: a place he dealt with in the turn it ends stays dealt
// with, as after any key that takes no time.
void turn_of_an_ailment(const char* told) {
  std::optional<PlacesState::Spot>& dealt = place_state.place_dealt_with;
  const bool dealt_this_turn = dealt && dealt->turn == game.turn_count;
  put_message(told, true);
  turn_update();
  run_creatures();
  redraw_map_window();
  if (dealt_this_turn) dealt->turn = game.turn_count;
}

}  // namespace

void write_level_change() {
  begin_level_change();
  write_hero_record();
  record_close(files.save);
  write_level_back();
  commit_level_change();
}

void turn_loop_pass() {
  if (game.trap_sprung) {
    turn_update();
    redraw_map_window();
    clear_pending_key();
  }
  if (hero.hit_points == 0) game.hero_can_act = false;
  if (game.resting) clear_pending_key();
  place_checks();
  if (game.session_state == kLevelChange) level_change();
  draw_hero_glyph();
  game.current_cell = page_cell(hero.x, hero.y);
  stop_on_a_key(game.resting, "Rest Stopped");
  stop_on_a_key(game.learning, "Learning stopped!");
  if (!game.hero_can_act) clear_pending_key();
  if (game.resting || game.learning) {
    for (int i = 0; i < 10; ++i) pc::delay_ms(5);
    clear_pending_key();
    if (game.learning) ++hero.learning_fatigue;
  }
  if (game.multi_turn_action) clear_pending_key();
  // A creature that came into view on a step ends a run and shows what lies
  // here; one that came while the hero stood was seen then, and is no news to
  // his next step.
  if (game.new_sight && game.step_tried) {
    game.run_key = kNoRun;
    look_here_cmd();
  }
  game.new_sight = false;
  game.step_tried = false;

  // Whatever window the last command or turn left over the map goes now.
  give_back_map_window();
  refresh_carried_weight();
  bool running = game.run_key != kNoRun;
  if (!game.multi_turn_action && !game.learning && !game.resting && !game.marker_underfoot && game.hero_can_act &&
      !running) {
    game.awaiting_command = true;
    const int key = read_key_code();
    game.awaiting_command = false;
    ++game.commands_read;
    game.key_is_extended = pc::is_extended_key(key);
    game.pending_key = uint8_t(pc::key_byte(key));
  } else {
    clear_pending_key();
  }
  game.time_passes = game.marker_underfoot;
  game.command_reseeded = false;  // each command reseeds once, at its first strength check
  if (running) {
    game.pending_key = game.run_key;
    game.key_is_extended = true;
  }
  if (game.resting || game.learning || !game.hero_can_act) game.time_passes = true;
  game.old_x = hero.x;
  game.old_y = hero.y;
  dispatch_key();
  if (hero.hit_points == 0) {
    clrscr();
    writeln("You die!");
    game.session_state = kHeroDied;
    game.time_passes = false;
  }
  if (game.session_state != kLevelChange) {
    if (game.resting || game.multi_turn_action || game.learning) game.time_passes = true;
    if (game.time_passes && game.session_state != kQuit && game.session_state != kHeroDied) end_of_turn();
  }
  if (game.session_state == kQuit || game.session_state == kHeroDied) return;
  if (roll(10) == 5 && hero_has_effect(effect::kHiccup)) turn_of_an_ailment("You hiccup --- *HIC*");
  if (roll(10) == 1 && hero_has_effect(effect::kGroinLouse))
    turn_of_an_ailment("You feel terribly tickle in your genitals. Groin louses are having fun!");
}

void run_turn_loop() {
  do {
    turn_loop_pass();
  } while (game.session_state != kHeroDied && game.session_state != kQuit && game.session_state != kAbnormalEnd);
}

}  // namespace classic

