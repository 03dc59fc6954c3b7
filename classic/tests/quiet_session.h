// The game state the rule tests start from: a session begun, no music or
// sound, and a blank hero for each test to fill in.
#pragma once

#include "classic/core/game_state.h"

namespace classic::testing {

inline void start_quiet_session() {
  game = GameState{};
  game.music_setting = "OFF";
  game.sound_on = false;
  game.session_started = true;
  hero = HeroRecord{};
}

}  // namespace classic::testing
