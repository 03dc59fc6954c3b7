#include "ndv/world/weather_state.h"

#include "ndv/base/game_reset.h"

namespace ndv {

Weather weather;
const GameStateReset reset_weather("weather", weather);
TemperatureTrend temperature_trend;

}  // namespace ndv
