// The game state the rule tests start from: the run state at its start, a
// session begun, no music or sound, and a blank hero for each test to fill in.
#pragma once

#include <fstream>
#include <string>

#include "classic/core/creature_records.h"
#include "classic/core/game_state.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_commit.h"
#include "classic/core/map_glyphs.h"
#include "classic/core/map_stuff.h"
#include "classic/core/map_window.h"
#include "classic/core/messages.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic::testing {

inline void start_quiet_session() {
  pc::reset_run_state();
  game.music_setting = "OFF";
  game.sound_on = false;
  game.session_started = true;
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

// On the session start_quiet_session began: the game folder C:\ and one page
// of plain floor, all of it lit, with nothing remembered of the view.
inline void lay_lit_floor_page() {
  cnf.game_path = "C:\\";
  map_window.lit_room = {1, 1, 39, 22};
  blank_remembered_view();
  LevelRecord& level = level_view.level;
  level.set_page_grid(1, 1);
  for (auto& page : level.pages)
    for (int y = 1; y <= 23; ++y) set_page_row_text(page, y, std::string(40, char(mapchar::kFloor)));
}

// A booted machine whose key script answers every wait for Space (keys typed
// into the ring come first), with a quiet session begun and the plain hero
// placed: the rules that show messages run on it.
class SpacesAnsweredTest : public pc::testing::MachineTest {
 protected:
  void Configure(pc::Config& c) override {
    std::ofstream(drive() / "keys.txt") << std::string(6000, ' ');
    c.keys_path = (drive() / "keys.txt").string();
  }
  void SetUp() override {
    MachineTest::SetUp();
    start_quiet_session();
    place_plain_hero();
  }
};

// The message history keeps texts as laid out on two 35-column lines, so a
// text is looked for with the blanks left out on both sides.
inline std::string without_blanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

inline bool said_blanks_aside(const std::string& text) {
  for (const std::string& line : messages.history)
    if (without_blanks(line).find(without_blanks(text)) != std::string::npos) return true;
  return false;
}

}  // namespace classic::testing
