// The turn loop: one command a pass, and after a command that used time the
// world's phases in their fixed order; the morning checks once a day.
#pragma once
#include <cstdint>

#include "ndv/base/turn_flags.h"

namespace ndv {

// The calls the loop makes, the game's own by default; tests put recorders in.
struct TurnCalls {
  void (*draw_status)();
  void (*local_objects_turn)();
  void (*morning_checks)();
  void (*bleeding_check)();
  void (*check_needs)();
  void (*check_event_timer)();
  void (*run_pending_event)();
  void (*check_phobia)(int phobia);
  void (*update_view)();
  void (*report_recent_activity)();
  int (*enter_place)();
  void (*enter_area)(int mode);
  void (*draw_heading)();
  void (*fade_view)();
  void (*lie_unconscious)();
  int (*command_turn)();
};
extern TurnCalls turn_calls;
// The game's own calls.
TurnCalls game_turn_calls();

// Runs the loop until the game ends (game_state 1 or -1) or a command ends it.
void turn_loop();
// The daily checks, from 8 o'clock once a day.
void morning_checks();

}  // namespace ndv
