// The per-turn update and the carried weight it keeps.
#pragma once

namespace classic {

// Everything that happens to the hero once a turn, in its fixed order.
void turn_update();
// The weight of everything the hero carries: weapons and armour by their
// records, one for each named item.
int carried_weight_now();

}  // namespace classic
