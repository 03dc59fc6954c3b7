// Sleep and the timed actions' state for one game: the rules wake the sleeper
// and read whether a timed action is under way.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// Sleep, for one game.
struct SleepState {
  // 1 while the player sleeps.
  uint8_t sleeping = 0;
  // Why the sleep ended: 0 normally, 1 attacked, 2 bad dream, 3 an event is
  // about to happen, 4 no longer lying, 5 cold, 6 rain, 7 a strange night
  // event (WakeCode).
  uint8_t wake_code = 0;
};
extern SleepState sleep_state;

enum WakeCode : uint8_t {
  kSleptOut = 0, kAttackedWake = 1, kNightmareWake = 2, kEventWake = 3, kNotLyingWake = 4,
  kColdWake = 5, kRainWake = 6, kStrangeNightWake = 7,
};

// The timed-action routine's own state.
struct TimedActionState {
  // Set while the progress window is up: talk, creature blows and social acts
  // test it.
  uint8_t timed_task = 0;
  // A looped sound the calling activity sets before spend_time (fishing,
  // chopping); played during the action with sound effects on, then cleared.
  std::string activity_sound;
};
extern TimedActionState timed_action;

}  // namespace ndv
