// The per-turn update (turn_update, with the game-core commands) and the
// carried weight it keeps.
#pragma once

namespace classic {

// The weight of everything the hero carries: weapons and armour by their
// records, one for each named item.
int carried_weight_now();

}  // namespace classic
