// The player's wounds: bleeding every turn, new wounds and falls.
#pragma once

namespace ndv {

// One turn of bleeding of the player's wounds.
void Bleeding_Check();
// Takes `count` units of the creature's item slot away from it.
void take_from_creature(int slot, int item_slot, int count);

}  // namespace ndv
