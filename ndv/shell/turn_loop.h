// The turn loop: one command a pass, and after a command that used time the
// world's phases in their fixed order; the morning checks once a day.
#pragma once
#include <cstdint>

namespace ndv {

// The loop's flags and counters for one game; reset_game_state starts them
// over with these values.
struct TurnFlags {
  // The last command used game time: the next pass runs the turn phases.
  uint8_t turn_used = 0;
  // The map view must be recomputed and redrawn before the next command.
  uint8_t redraw_view = 1;
  // The player has left the current map: the next pass builds the new scene.
  uint8_t area_change = 0;
  // A command asked to enter the place at the player's cell after the turn.
  uint8_t pending_place = 0;
  // Turns on the spot since the turn phases last ran (an about-turn counts two).
  uint8_t free_actions = 0;
  // The day of the month of the last morning checks; 0 "not yet".
  uint8_t last_morning_day = 0;
  // A wedding's feast day: every creature is awake until the next morning.
  uint8_t feast_day = 0;
};
extern TurnFlags turn_flags;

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
  // The morning's healing, handed in at start (hand_in_combat_calls): the
  // wound care's files may not be included here. Empty, nothing heals.
  void (*daily_wound_update)();
};
extern TurnCalls turn_calls;
// The game's own calls.
TurnCalls game_turn_calls();

// Runs the loop until the game ends (game_state 1 or -1) or a command ends it.
void turn_loop();
// The daily checks, from 8 o'clock once a day.
void morning_checks();

}  // namespace ndv
