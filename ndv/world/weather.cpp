/*
 * Runs the weather on the shared weather and temperature_trend records. Temperature moves by a
 * random walk with a direction that lasts some hours, kept in a band for each season. Clouds drift
 * every hour, and the rain level follows from them. settle_temperature is called on entering a
 * map, and weather_hour once each hour. weather_hour steps the temperature, reports, moves the
 * clouds, then reports again and keeps the level for the next hour's notes.
 */
#include "ndv/world/weather.h"

#include <string>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/random.h"
#include "ndv/base/sleep_state.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/status_panel.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view_layers.h"

namespace ndv {

namespace {

constexpr int kWinterSeason = 4;

// These do not clamp to the limit; they put in a fixed value instead. For example, clamp_below(t,
// 0, 5) turns -2 into 5.
void clamp_below(float& t, float limit, float to) {
  if (t < limit) t = to;
}
void clamp_above(float& t, float limit, float to) {
  if (t > limit) t = to;
}

}  // namespace

void settle_temperature(int map_kind) {
  const int season = season_of_month(player.month);
  const bool interior = map_kind != kWorldMapKind && map_kind != kLocalMapKind;
  float& t = weather.outdoor_temperature;
  // Winter has no default here; the next line gives it -15.
  if (t == kTemperatureNotSet) {
    if (season == 1) t = 10.0f;
    if (season == 2) t = 15.0f;
    if (season == 3) t = 5.0f;
  }
  if (season == kWinterSeason && (t == kTemperatureNotSet || t > 5.0f)) t = -15.0f;
  // Indoors the saved outdoor value is left alone, so the next outdoor entry brings it back.
  if (interior) {
    t = 15.0f;
    return;
  }
  if (weather.saved_outdoor_temperature != kTemperatureNotSet) t = weather.saved_outdoor_temperature;
  temperature_step();
  weather.saved_outdoor_temperature = t;
}

void temperature_step() {
  // The trend counts down even indoors, where the temperature itself does not move.
  if (--temperature_trend.hours_left <= 0) {
    temperature_trend.direction = rnd(2) == 0 ? 1 : -1;
    temperature_trend.hours_left = 2 + rnd(10);
  }
  if (loaded_map.map_level != kWorldMapKind && loaded_map.map_level != kLocalMapKind) return;
  float& t = weather.outdoor_temperature;
  int step = temperature_trend.direction * (1 + rnd(2));
  switch (season_of_month(player.month)) {
    case 1:
      // The first pair pulls a value left from another season into this season's range. The step
      // follows, then the season's band. For example, in spring 26 becomes 10, and a step of +2
      // gives 12.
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

void rain_report() {
  Weather& w = weather;
  // At a cloudiness of 100 or less the level is left unchanged, so weather_hour zeroes it before
  // its second call.
  if (weather.cloudiness > 130) w.rain_level = 3;
  else if (weather.cloudiness > 115) w.rain_level = 2;
  else if (weather.cloudiness > 100) w.rain_level = 1;
  draw_thermometer(weather.outdoor_temperature);
  w.raining = w.rain_level > 0 ? 1 : 0;
  // In an interior the level is still set, but the map shows no rain and no note is given.
  if (loaded_map.map_level == kInteriorMapKind) {
    w.raining = 0;
    return;
  }
  if (w.rain_level < w.last_rain_level)
    print_note(w.rain_level == 0 ? ":The rain ends." : ":The rain eases a bit.");
  else if (w.rain_level > w.last_rain_level)
    print_note(w.last_rain_level == 0 ? ":It starts to rain." : ":It starts to rain harder.");
}

void weather_hour() {
  Weather& w = weather;
  temperature_step();
  rain_report();
  w.rain_level = 0;
  // Cloudier skies drift within a narrower spread. For example, at 120 the spread is 30, so clouds
  // = 100 + rnd(30), which is then clamped to 25..140.
  const int spread = weather.cloudiness > 115 ? 30 : weather.cloudiness > 100 ? 35 : weather.cloudiness > 75 ? 40 : 60;
  int clouds = weather.cloudiness - 20 + rnd(spread);
  weather.cloudiness = uint8_t(clouds < 25 ? 25 : clouds > 140 ? 140 : clouds);
  // Both overrides leave the sky at 100 or less, so there is no rain. Cold comes last and wins.
  if (w.weather_change == 0) weather.cloudiness = 40;
  if (weather.outdoor_temperature < 0.0f) weather.cloudiness = 50;
  rain_report();
  w.last_rain_level = w.rain_level;
  // Rain on an unroofed cell sets the sleeper's wake code.
  if (w.raining) shelter_check();
}

int shelter_check() {
  if (terrain_has_flag(get_terrain(player_position.player_x, player_position.player_y), kTerrainRoofed)) return 1;
  sleep_state.wake_code = kRainWake;
  return 0;
}

}  // namespace ndv
