// The turn loop's flags for one game: what the rules set for the loop to act
// on (time used, a view to redraw, an area left, a place to enter).
#pragma once
#include <cstdint>

namespace ndv {

// The hour from which the day's morning checks run.
inline constexpr uint8_t kMorningHour = 8;
// No day of the month: the morning of whatever day it is is still to come.
inline constexpr uint8_t kNoMorningYet = 0;

// The loop's flags and counters for one game; pc::reset_run_state starts them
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
  // The day of the month of the last morning checks; kNoMorningYet when this
  // game has had none and the day's is still to come.
  uint8_t last_morning_day = 0;
  // A wedding's feast day: every creature is awake until the next morning.
  uint8_t feast_day = 0;
  // The companion found food in his pack this morning.
  uint8_t companion_ate = 0;
};
extern TurnFlags turn_flags;

}  // namespace ndv
