// Weather lore, agriculture and woodcarving.
#pragma once

namespace ndv {

void agriculture();
void forecast_weather();
void woodcarving();

}  // namespace ndv
