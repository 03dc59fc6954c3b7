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

// A first-level hero of full strength standing lit at 10,10 of the first page.
inline void place_plain_hero() {
  hero.level = hero.hero_class = hero.race = 1;
  hero.page_col = hero.page_row = 1;
  hero.x = hero.y = 10;
  hero.light = 100;
  hero.hit_points = hero.max_hit_points = 20;
  hero.speed = hero.max_speed = 10;
  hero.armour_level = 9;
}

}  // namespace classic::testing
