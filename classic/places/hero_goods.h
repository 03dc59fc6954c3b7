// Things handed to the hero by the people of the land: an item goes to his
// first free item slot or, with all 40 in use, lies on his cell; gold and
// arrows stop at what his purse and quiver hold, the rest lying on the floor.
#pragma once
#include <cstdint>

namespace classic {

// The item slot the item went to, 0 when it was laid on the hero's cell.
int give_hero_item(int item);
void give_hero_gold(long amount);
// The first free item slot 1..40, 0 when all are used.
int free_item_slot();
// A virtue raised by `by` when below `below`.
void raise_virtue(int virtue, int by, int below);

}  // namespace classic
