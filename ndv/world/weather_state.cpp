/*
 * Defines the weather globals. Only weather is registered for reset, so temperature_trend carries
 * over from one game to the next.
 */
#include "ndv/world/weather_state.h"

#include "platform/pc.h"

namespace ndv {

Weather weather;
const pc::RunStateReset reset_weather("weather", weather);
TemperatureTrend temperature_trend;

}  // namespace ndv
