#include "ndv/items/lore_and_farming.h"

namespace ndv {

// Stand-in: seeds are sown on open ground and crops looked after and harvested; until then nothing grows.
void agriculture() {}
// Stand-in: the sky is read for tomorrow's weather by the WEATHERLORE skill; until then nothing is foretold.
void forecast_weather() {}
// Stand-in: a block of wood is carved into a figure or a tool; until then nothing is carved.
void woodcarving() {}

}  // namespace ndv
