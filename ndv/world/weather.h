// The weather of the player's map: temperature, clouds and rain, and the cold.
#pragma once

namespace ndv {

// Degrees; -100.0 while not yet set.
extern float outdoor_temperature;

// The hourly weather.
void weather_hour();
// The hourly cold check.
void frostbite_hour();

}  // namespace ndv
