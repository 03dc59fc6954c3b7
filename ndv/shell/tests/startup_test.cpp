// The command line's words and the run state's reset.
#include "ndv/shell/startup.h"

#include <gtest/gtest.h>

#include "ndv/interface/sound_system.h"
#include "ndv/shell/game_course.h"
#include "ndv/shell/turn_loop.h"
#include "ndv/world/events.h"
#include "ndv/world/player_movement.h"
#include "ndv/world/weather.h"

namespace ndv {
namespace {

TEST(CommandLine, WordsCountInAnyCaseAndOrderAndOthersAreIgnored) {
  const struct {
    std::vector<const char*> words;
    bool nosound;
    int gfx_fix;
  } cases[] = {
      {{"ndv"}, false, 0},
      {{"ndv", "NOSOUND"}, true, 0},
      {{"ndv", "nosound"}, true, 0},
      {{"ndv", "GfxFix", "NoSound"}, true, 2},
      {{"ndv", "gfxfix", "SOUND", "NOSOUNDS"}, false, 2},
  };
  for (const auto& c : cases) {
    sound_system.nosound = false;
    gfx_fix = 0;
    std::vector<char*> argv;
    for (const char* w : c.words) argv.push_back(const_cast<char*>(w));
    read_command_line(int(argv.size()), argv.data());
    EXPECT_EQ(sound_system.nosound, c.nosound) << c.words.size();
    EXPECT_EQ(gfx_fix, c.gfx_fix) << c.words.size();
  }
  sound_system.nosound = false;
  gfx_fix = 0;
}

TEST(RunState, TheResetSetsItsTable) {
  turn_used = area_change = pending_place = free_actions = last_morning_day = view_drawing_held = 7;
  redraw_view = 0;
  pending_event = 3;
  notes_suppressed = redraw_mode = 1;
  course_countdown = -1;
  cloudiness = 99;
  outdoor_temperature = 12.0f;
  weather_state.weather_change = running = ski_state = in_punt = riding_pikes = 1;
  weather_state.rain_level = weather_state.last_rain_level = 2;
  weather_state.raining = 1;
  player_hidden = 1;
  reset_game_state();
  EXPECT_EQ(redraw_view, 1);
  for (int v : {int(turn_used), int(area_change), int(pending_place), int(free_actions), int(last_morning_day),
                int(view_drawing_held), int(pending_event), notes_suppressed, redraw_mode, int(weather_state.weather_change),
                weather_state.rain_level, weather_state.last_rain_level, int(weather_state.raining),
                int(running), int(ski_state), int(in_punt), int(riding_pikes), int(player_hidden)})
    EXPECT_EQ(v, 0);
  EXPECT_EQ(course_countdown, 2);
  EXPECT_EQ(cloudiness, 50);
  EXPECT_EQ(outdoor_temperature, -100.0f);
}

}  // namespace
}  // namespace ndv
