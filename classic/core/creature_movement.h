// How a creature moves by one cell: a wander step that also picks up gold and
// items, a chase step towards the hero that opens doors, and a flight step away
// from him that can take it off the level.
#pragma once

#include "classic/core/creature_view.h"

namespace classic {

void wander_step(int slot);
void creature_chase(int slot);
void flight_step(int slot);

}  // namespace classic
