#include "ndv/world/weather.h"

namespace ndv {

float outdoor_temperature = -100.0f;

// The sky does not change yet.
void weather_hour() {}

// Nobody freezes yet.
void frostbite_hour() {}

}  // namespace ndv
