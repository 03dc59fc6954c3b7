#include "ndv/world/weather.h"

#include "ndv/interface/random.h"
#include "ndv/shell/player.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/view_layers.h"

namespace ndv {

float outdoor_temperature = kTemperatureNotSet;
float saved_outdoor_temperature = kTemperatureNotSet;
uint8_t cloudiness = 50;

namespace {

// Where the walk is heading and for how many more hours.
int trend_direction = -1;
int trend_hours_left = 4;

void clamp_below(float& t, float limit, float to) {
  if (t < limit) t = to;
}
void clamp_above(float& t, float limit, float to) {
  if (t > limit) t = to;
}

}  // namespace

void temperature_step() {
  if (--trend_hours_left <= 0) {
    trend_direction = rnd(2) == 0 ? 1 : -1;
    trend_hours_left = 2 + rnd(10);
  }
  if (map_level != 1 && map_level != 2) return;
  float& t = outdoor_temperature;
  int step = trend_direction * (1 + rnd(2));
  switch (season_of_month(player.month)) {
    case 1:
      clamp_below(t, 0.0f, 5.0f), clamp_above(t, 25.0f, 10.0f);
      t += float(step);
      clamp_below(t, 5.0f, 5.0f), clamp_above(t, 20.0f, 18.0f);
      break;
    case 2:
      clamp_below(t, 5.0f, 15.0f), clamp_above(t, 30.0f, 15.0f);
      t += float(step);
      clamp_below(t, 10.0f, 10.0f), clamp_above(t, 25.0f, 23.0f);
      break;
    case 3:
      clamp_below(t, 0.0f, 0.0f), clamp_above(t, 20.0f, 15.0f);
      t += float(step);
      clamp_below(t, 2.0f, 2.0f), clamp_above(t, 15.0f, 14.0f);
      break;
    case 4:
      clamp_above(t, 5.0f, -15.0f);
      t += float(step);
      clamp_below(t, -30.0f, -30.0f), clamp_above(t, 0.0f, 0.0f);
      break;
    default:
      break;
  }
}

// The sky does not change yet.
void weather_hour() {}

// Nobody freezes yet.
void frostbite_hour() {}

}  // namespace ndv
