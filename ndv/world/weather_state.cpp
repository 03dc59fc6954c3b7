#include "ndv/world/weather_state.h"

namespace ndv {

Weather weather;
TemperatureTrend temperature_trend;

}  // namespace ndv
