#include "ndv/creatures/wounds.h"

#include "ndv/creatures/creature.h"

namespace ndv {

// The bleeding comes with the wound table; until then no wound bleeds.
void Bleeding_Check() {}

void take_from_creature(int slot, int item_slot, int count) {
  if (slot < 0 || slot >= kCreatureSlots || item_slot < 0 || item_slot >= kCreatureItems) return;
  Creature& c = creature_table[slot];
  if (c.item_count[item_slot] > count) {
    c.item_count[item_slot] = uint8_t(c.item_count[item_slot] - count);
  } else {
    c.Item[item_slot] = 0;
    c.item_count[item_slot] = 0;
  }
}

}  // namespace ndv
