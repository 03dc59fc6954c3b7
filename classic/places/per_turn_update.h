// The per-turn update and the carried weight it keeps.
#pragma once

namespace classic {

// Everything that happens to the hero once a turn, in its fixed order.
void turn_update();
// The weight of everything the hero carries: weapons and armour by their
// records, one for each named item.
int carried_weight_now();
// The panel's CARRY line, and the same when what he carries weighs otherwise
// than it says (a command that used a thing up without a turn passing).
void show_carried_weight();
void refresh_carried_weight();

}  // namespace classic
