// The hourly cold check: a fire's warmth and the frostbites of the parts that
// freeze.
#include <gtest/gtest.h>

#include "ndv/base/player.h"
#include "ndv/base/sleep_state.h"
#include "ndv/world/cold.h"
#include "ndv/world/tests/weather_fixture.h"
#include "ndv/world/thing_list.h"

namespace ndv {
namespace {

// The cold starts from the weather's scene.
using ColdTest = WeatherTest;

TEST_F(ColdTest, AFireWithinAStepWarmsTheBodyHalfTheWayEachHour) {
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

TEST_F(ColdTest, APartAtMinusFifteenRisksBothTheMinorAndTheSeriousFrostbite) {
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
