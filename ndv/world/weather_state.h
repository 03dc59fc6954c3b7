// The weather's values: what the map's weather is now and where the
// temperature is heading. The rules of the weather are in weather.h; what only
// reads the weather includes this.
#pragma once
#include <cstdint>

namespace ndv {

constexpr float kTemperatureNotSet = -100.0f;

// The weather of one game.
struct Weather {
  // 25..140 while the weather runs; 50 at the start of a game.
  uint8_t cloudiness = 50;
  // Degrees; -100.0 = not set yet. Inside an interior it holds 15.0 while
  // saved_outdoor_temperature keeps the outdoor value for the way back out.
  float outdoor_temperature = kTemperatureNotSet;
  float saved_outdoor_temperature = kTemperatureNotSet;
  // 1 while it rains and the player is not in an interior: the map shows rain.
  uint8_t raining = 0;
  // 0 dry, 1 rain, 2 harder rain, 3 heavy rain.
  int32_t rain_level = 0;
  // Drawn each morning: 1 when the weather may change today; while 0 the sky
  // stays clear.
  uint8_t weather_change = 0;
  // The rain level of the previous hour, for the start and end messages.
  int32_t last_rain_level = 0;
  // The level of the last hour's cold message (0..7).
  int32_t cold_level = 0;
};
extern Weather weather;

// Where the temperature walk is heading and for how many more hours; kept for
// the whole run of the program, not reset between games.
struct TemperatureTrend {
  int direction = -1;
  int hours_left = 4;
};
extern TemperatureTrend temperature_trend;

}  // namespace ndv
