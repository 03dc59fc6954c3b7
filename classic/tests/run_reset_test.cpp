// The run state's list: every struct of classic's run state joins it once, and
// the reset puts each back to its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "classic/core/game_state.h"
#include "classic/core/level_commit.h"
#include "classic/core/messages.h"
#include "classic/core/random.h"
#include "classic/places/places_state.h"
#include "classic/program/title_screen.h"
#include "platform/pc.h"

namespace classic {
namespace {

TEST(RunState, EveryStructOfTheRunIsOnTheListAndTheResetPutsItBack) {
  std::vector<std::string> expected = {
      "boxes",         "cnf",          "current_armour", "current_creature",   "current_item",
      "current_location", "current_weapon", "edit_end",  "files",              "game",
      "hero",          "hero_panel_state", "level_commit_state", "level_view",  "map_stuff",
      "map_window",    "messages",     "place_state",    "random_state",       "screen_colours",
      "step_state",    "title_state",
  };
  std::vector<std::string> listed = pc::run_state_reset_names();
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, expected);

  // One struct of each layer away from its start: the core's, the places', the program's.
  game.session_state = kQuit;
  hero.name = "Orm";
  level_commit_state.notebook_line = "A place";
  messages.history[10] = "A message";
  set_random_seed(99);
  place_state.chat_option = 3;
  title_state.marquee_pos = 5;
  pc::reset_run_state();
  EXPECT_EQ(game.session_state, kPlaying);
  EXPECT_EQ(hero.name, "");
  EXPECT_FALSE(level_commit_state.notebook_line.has_value());
  EXPECT_EQ(messages.history[10], "");
  EXPECT_EQ(random_seed(), RandomState{}.seed);
  EXPECT_EQ(place_state.chat_option, 0);
  EXPECT_EQ(title_state.marquee_pos, 0);
}

}  // namespace
}  // namespace classic
