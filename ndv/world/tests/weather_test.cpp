// The weather: the temperature's season bands, clouds and rain with their
// notes (none indoors); the shelter from the rain.
#include <gtest/gtest.h>

#include "ndv/base/player.h"
#include "ndv/base/sleep_state.h"
#include "ndv/interface/notebox.h"
#include "ndv/shell/timed_actions.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/tests/weather_fixture.h"
#include "ndv/world/weather.h"

namespace ndv {
namespace {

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
  loaded_map.map_level = kInteriorMapKind;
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
  loaded_map.map_level = kInteriorMapKind;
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
  // A frost of ten degrees each hour: the hour's step of one or two degrees
  // keeps it below zero (a winter's warmest hours reach zero itself, which
  // is no frost).
  player.month = 1;
  weather.weather_change = 1;
  for (int hour = 0; hour < 50; ++hour) {
    weather.outdoor_temperature = -10.0f;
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

}  // namespace
}  // namespace ndv
