// The weather of the player's map: temperature, clouds and rain. The cold it
// brings on the body is in cold.h.
#pragma once
#include <cstdint>

#include "ndv/world/weather_state.h"

namespace ndv {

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
// 1 when the player's cell is roofed; else rain wakes a sleeper (0).
int shelter_check();

}  // namespace ndv
