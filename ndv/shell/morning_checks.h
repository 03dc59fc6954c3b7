// The daily checks, from 8 o'clock once a day: the course's daily events, the
// weather's chance of change, spoiling food, starvation, the wounds' day and the
// companions' meals.
#pragma once

namespace ndv {

void morning_checks();

}  // namespace ndv
