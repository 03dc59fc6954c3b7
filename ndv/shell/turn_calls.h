// The calls the turn loop makes, apart from the loop itself, so that what the
// loop calls (the morning checks) may call through them too. The program fills
// them with the game's own (game_turn_calls in turn_loop.h, by hand_in_call_tables).
#pragma once

#include "ndv/world/area_entry.h"

namespace ndv {

// The calls the loop makes; tests put recorders in.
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
  void (*enter_area)(AreaEntryMode mode);
  void (*draw_heading)();
  void (*fade_view)();
  void (*lie_unconscious)();
  int (*command_turn)();
};
extern TurnCalls turn_calls;

}  // namespace ndv
