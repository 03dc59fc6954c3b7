// The weather of the player's map: temperature, clouds and rain, and the cold.
#pragma once
#include <cstdint>

namespace ndv {

constexpr float kTemperatureNotSet = -100.0f;

// Degrees; -100.0 = not set yet. Inside an interior it holds 15.0 while
// saved_outdoor_temperature keeps the outdoor value for the way back out.
extern float outdoor_temperature;
extern float saved_outdoor_temperature;
// 25..140 while the weather runs; 50 at the start of a game.
extern uint8_t cloudiness;

// One step of the temperature walk, kept inside the season's band; only on the
// world map and local maps.
void temperature_step();

// The hourly weather.
void weather_hour();
// The hourly cold check.
void frostbite_hour();

}  // namespace ndv
