// The weather of the player's map: temperature, clouds and rain, and the cold.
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
extern float saved_outdoor_temperature;

// Where the temperature walk is heading and for how many more hours; kept for
// the whole run of the program, not reset between games.
struct TemperatureTrend {
  int direction = -1;
  int hours_left = 4;
};
extern TemperatureTrend temperature_trend;


// The temperature on entering a map of the kind (as init_terrain_types takes
// it): a default for the season, 15 degrees indoors, and outdoors the value
// kept from before an interior, stepped once.
void settle_temperature(int map_kind);
// One step of the temperature walk, kept inside the season's band; only on the
// world map and local maps.
void temperature_step();

// The hourly weather: the temperature walk, the clouds and the rain.
void weather_hour();
// The rain level and flag from the cloudiness, the thermometer, and the notes
// when the rain starts, grows, eases or ends (none in an interior).
void rain_report();
// The hourly cold check: how warm the player feels, freezing body parts and
// frostbite wounds.
void frostbite_hour();
// 1 when the player's cell is roofed; else rain wakes a sleeper (0).
int shelter_check();
// The warmth a body part (0..16) has of its own against the cold.
int own_warmth(int part);

}  // namespace ndv
