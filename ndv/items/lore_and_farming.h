// Weather lore, agriculture and woodcarving: reading the sky, burning over and
// sowing the ground, decorating wooden things.
#pragma once
#include <string>

namespace ndv {

// The AGRICULTURE skill: prepare burnt-over ground with a shovel, or plant a
// crop of the season on prepared soil.
void agriculture();
// The WEATHERLORE skill: the weather now and what is coming, surer with skill.
void forecast_weather();
// The WOODCARVING skill: a wooden object is decorated once, for better or worse.
void woodcarving();

// The month (1..12) a crop planted in the month ripens after the growth months.
int ripening_month(int month, int growth_months);
// The forecast's word for the temperature and its text for the clouds.
std::string temperature_word(float degrees);
std::string sky_text(int cloudiness);

}  // namespace ndv
