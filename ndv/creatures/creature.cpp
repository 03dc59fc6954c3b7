#include "ndv/creatures/creature.h"

namespace ndv {

Creature creature_table[kCreatureSlots]{};
int32_t slot_numbers[kCreatureSlots]{};
Creature partner_record{};

Creature* creature_in_slot(int slot_or_id) {
  int slot = slot_or_id >= 1000 ? slot_or_id - 1000 : slot_or_id;
  if (slot < 0 || slot >= kCreatureSlots) return nullptr;
  return &creature_table[slot];
}

}  // namespace ndv
