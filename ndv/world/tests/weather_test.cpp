// The weather: the temperature's season bands, clouds and rain with their
// notes (none indoors), and the hourly cold check with its frostbites.
#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/interface/notebox.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"
#include "ndv/world/cold.h"
#include "ndv/world/weather.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

constexpr int kOpen = 250, kRoofed = 251;

class WeatherTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    std::memset(&player, 0, sizeof player);
    player.month = 6;
    weather = Weather{};
    thing_list = ThingList{};
    terrain_state.terrain_types = {};
    terrain_state.terrain_types[kRoofed].flags = kTerrainRoofed;
    std::memset(loaded_map.map_grid, kOpen, sizeof loaded_map.map_grid);
    loaded_map.map_level = 2;
    player_position.player_x = 44;
    player_position.player_y = 24;
    notebox_state.lastnote.clear();
    sleep_state.wake_code = 0;
  }
};

TEST_F(WeatherTest, TheTemperatureKeepsInsideItsSeasonsBand) {
  struct Band {
    int month;
    float low, high;
  } bands[] = {{4, 5.0f, 20.0f}, {6, 10.0f, 25.0f}, {9, 2.0f, 15.0f}, {1, -30.0f, 0.0f}};
  for (const Band& b : bands) {
    player.month = uint8_t(b.month);
    for (float start : {-40.0f, 12.0f, 40.0f}) {
      weather.outdoor_temperature = start;
      for (int hour = 0; hour < 300; ++hour) {
        temperature_step();
        ASSERT_GE(weather.outdoor_temperature, b.low) << b.month << " from " << start;
        ASSERT_LE(weather.outdoor_temperature, b.high) << b.month << " from " << start;
      }
    }
  }
  // Entering winter with 12 degrees starts from -15 before the step.
  player.month = 12;
  weather.outdoor_temperature = 12.0f;
  temperature_step();
  EXPECT_GE(weather.outdoor_temperature, -17.0f);
  EXPECT_LE(weather.outdoor_temperature, -13.0f);
  // Indoors the temperature stands still.
  loaded_map.map_level = 0;
  weather.outdoor_temperature = 15.0f;
  temperature_step();
  EXPECT_EQ(weather.outdoor_temperature, 15.0f);
}

TEST_F(WeatherTest, RainStartsGrowsEasesAndEndsWithItsNotesButNotIndoors) {
  struct Step {
    int clouds, level;
    const char* note;
  } steps[] = {
      {90, 0, ""},
      {105, 1, ":It starts to rain."},
      {135, 3, ":It starts to rain harder."},
      {120, 2, ":The rain eases a bit."},
      {60, 0, ":The rain ends."},
  };
  for (const Step& s : steps) {
    notebox_state.lastnote.clear();
    weather.cloudiness = uint8_t(s.clouds);
    weather.rain_level = 0;
    rain_report();
    weather.last_rain_level = weather.rain_level;
    EXPECT_EQ(weather.rain_level, s.level) << s.clouds;
    EXPECT_EQ(weather.raining, s.level > 0 ? 1 : 0);
    EXPECT_EQ(notebox_state.lastnote, s.note) << s.clouds;
  }
  loaded_map.map_level = 0;
  notebox_state.lastnote.clear();
  weather.cloudiness = 135;
  weather.rain_level = 0;
  rain_report();
  EXPECT_EQ(weather.rain_level, 3);
  EXPECT_EQ(weather.raining, 0);
  EXPECT_EQ(notebox_state.lastnote, "");
}

TEST_F(WeatherTest, ClearDaysAndFrostKeepTheSkyDryAndRainWakesASleeperOutside) {
  weather.outdoor_temperature = 12.0f;
  for (int hour = 0; hour < 50; ++hour) {
    weather.weather_change = 0;
    weather_hour();
    EXPECT_EQ(weather.cloudiness, 40);
    EXPECT_EQ(weather.raining, 0);
  }
  player.month = 1;
  weather.outdoor_temperature = -10.0f;
  weather.weather_change = 1;
  for (int hour = 0; hour < 50; ++hour) {
    weather_hour();
    EXPECT_EQ(weather.cloudiness, 50);
  }
  EXPECT_EQ(shelter_check(), 0);
  EXPECT_EQ(sleep_state.wake_code, kRainWake);
  sleep_state.wake_code = 0;
  loaded_map.map_grid[24][44] = kRoofed;
  EXPECT_EQ(shelter_check(), 1);
  EXPECT_EQ(sleep_state.wake_code, 0);
}

TEST_F(WeatherTest, AFireWithinAStepWarmsTheBodyHalfTheWayEachHour) {
  weather.outdoor_temperature = -25.0f;
  player.body_warmth = 0;
  add_thing(kThingFire, 45, 24, 0, 50);
  frostbite_hour();
  EXPECT_EQ(player.body_warmth, 50);
  frostbite_hour();
  EXPECT_EQ(player.body_warmth, 75);
  EXPECT_EQ(weather.cold_level, 7);
  // Without weather set nothing happens.
  weather.outdoor_temperature = kTemperatureNotSet;
  frostbite_hour();
  EXPECT_EQ(player.body_warmth, 75);
}

TEST_F(WeatherTest, APartAtMinusFifteenRisksBothTheMinorAndTheSeriousFrostbite) {
  // Body warmth -23: the parts with 8 of their own are at exactly -15, the
  // groin (20) at -3 is only freezing, the eye (30) is warm enough.
  weather.outdoor_temperature = -23.0f;
  player.body_warmth = -23;
  frostbite_hour();
  EXPECT_EQ(player.body_warmth, -23);
  int severity_count[4] = {};
  const WoundTable& w = player.player_wound_table;
  for (int slot = 0; slot < kPlayerWoundSlots; ++slot) {
    if (w.severity[slot] == 0) continue;
    ASSERT_LE(w.severity[slot], 3);
    ++severity_count[w.severity[slot]];
    EXPECT_EQ(w.kind[slot], 5);  // frost
    EXPECT_EQ(w.bleeding[slot], 0);
    const int low = w.severity[slot] == 1 ? 1 : 10 * (w.severity[slot] - 1);
    EXPECT_GE(w.injury[slot], low);
    EXPECT_LE(w.injury[slot], low + 9);
    if (w.severity[slot] == 2) {
      EXPECT_EQ(own_warmth(w.body_part[slot]), 8) << "only a part at -15";
    }
  }
  EXPECT_EQ(severity_count[1], 1);
  EXPECT_EQ(severity_count[2], 1);
  EXPECT_EQ(severity_count[3], 0);
  EXPECT_EQ(weather.cold_level, 2) << "the foot, the last part in a class, is at -15";
  EXPECT_EQ(sleep_state.wake_code, kColdWake);
}

}  // namespace
}  // namespace ndv
