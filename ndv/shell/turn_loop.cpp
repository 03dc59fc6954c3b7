#include "ndv/shell/turn_loop.h"

#include "ndv/base/player.h"
#include "ndv/base/program_state.h"
#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/followers.h"
#include "ndv/creatures/needs.h"
#include "ndv/creatures/wound_care.h"
#include "ndv/creatures/wounds.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/status_panel.h"
#include "ndv/items/guardians.h"
#include "ndv/items/object_database.h"
#include "ndv/items/skills.h"
#include "ndv/items/status_drawing.h"
#include "ndv/shell/command_dispatcher.h"
#include "ndv/shell/death.h"
#include "ndv/shell/morning_checks.h"
#include "ndv/shell/game_course.h"
#include "ndv/talk/conversation.h"
#include "ndv/world/area_entry.h"
#include "ndv/world/events.h"
#include "ndv/world/food_spoiling.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/map_transitions.h"
#include "ndv/world/scene_upkeep.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/view.h"
#include "ndv/world/weather_state.h"

namespace ndv {

TurnCalls game_turn_calls() {
  return {draw_status,       local_objects_turn, morning_checks,       Bleeding_Check,
          check_needs,       check_event_timer,  run_pending_event,    check_phobia,
          update_view,       report_recent_activity, enter_place,      enter_area,
          draw_heading,      fade_view,          lie_unconscious,      command_turn};
}

TurnCalls turn_calls;

namespace {

// The phases of a turn that used time; false when the game ended in them.
bool turn_phases() {
  const TurnCalls& c = turn_calls;
  c.draw_status();
  const uint8_t posture_shown = player.posture;
  c.local_objects_turn();
  if (game_over()) return false;
  turn_flags.redraw_view = 1;
  notebox_state.notebox_lines = 0;
  turn_flags.free_actions = 0;
  if (player.hour >= kMorningHour && player.day != turn_flags.last_morning_day) {
    c.morning_checks();
    if (game_over()) return false;
  }
  // A death in any phase ends the turn there: his folder is gone, and an
  // event or a zoom after it would write into it.
  c.bleeding_check();
  if (game_over()) return false;
  c.check_needs();
  if (game_over()) return false;
  c.check_event_timer();
  if (game_over()) return false;
  if (event_flags.pending_event != 0) {
    c.run_pending_event();
    if (game_over()) return false;
  }
  c.check_phobia(player.phobia);
  if (game_over()) return false;
  // A player who collapsed or fainted in these phases is shown lying at once,
  // not standing until his next command.
  if (player.posture != posture_shown) c.draw_status();
  return true;
}

}  // namespace

void turn_loop() {
  const TurnCalls& c = turn_calls;
  int command_result = 1;
  // The run state was set afresh over the loaded scene: a trader in sight
  // watches from the first key.
  watch_for_traders();
  while (program_state.game_state != kQuitProgram && program_state.game_state != kGameOver && command_result != 0) {
    if (turn_flags.turn_used && !turn_phases()) return;
    if (game_over()) return;
    if (turn_flags.redraw_view) {
      c.update_view();
      turn_flags.redraw_view = 0;
    }
    if (loaded_map.map_level == kWorldMapKind) c.report_recent_activity();
    if (!turn_flags.area_change && turn_flags.pending_place) {
      c.enter_place();
      turn_flags.pending_place = 0;
      if (game_over()) return;
    }
    if (turn_flags.area_change) {
      view_flags.view_drawing_held = 1;
      c.enter_area(AreaEntryMode::kArrive);
      if (game_over()) return;
      c.update_view();
      c.draw_status();
      c.draw_heading();
      turn_flags.turn_used = 0;
      notebox_state.notebox_lines = 0;
      view_flags.view_drawing_held = 0;
      turn_flags.redraw_view = 1;
      c.local_objects_turn();
      if (game_over()) return;
      c.update_view();
    }
    if (player.posture == kPostureUnconscious) {
      c.fade_view();
      c.lie_unconscious();
      if (game_over()) return;
    }
    if (program_state.game_state == kQuitProgram || game_over()) {
      turn_flags.area_change = 0;
    } else {
      command_result = c.command_turn();
    }
    if (loaded_map.map_level != kWorldMapKind && turn_flags.free_actions > 3) turn_flags.turn_used = 1;
    if (game_over()) return;
    if (turn_flags.area_change) turn_flags.turn_used = 0;
  }
}

}  // namespace ndv
