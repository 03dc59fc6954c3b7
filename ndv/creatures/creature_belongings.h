// What a creature carries: taking from and giving to a scene creature or the
// partner record, its load, and the things it puts down on its cell.
#pragma once
#include <cstdint>

namespace ndv {

struct Creature;

// The partner record's number in the calls below.
constexpr int kPartnerSlot = 1000;

// The creature's cell in the thing list; false when it has no entry.
bool creature_cell(int slot, int& x, int& y);
// Takes count units of a carried slot from a scene creature or the partner
// record (kPartnerSlot); returns the number taken.
int take_from_creature(int slot, int item_slot, int count);
// 1 when the creature (or the partner record) took the objects, 0 refused:
// nothing moved, as when no slot is free, the load is too heavy or a slot
// would hold more than 255.
int give_to_creature(int slot, int32_t id, int count);
// A slot without a thing, or with a count of 0 (a damaged record), is empty.
bool creature_slot_empty(const Creature& creature, int item_slot);
// Puts count (0: all) of a carried slot on the creature's cell.
void creature_drop_item(int slot, int item_slot, int count);
// The creature's load in pounds, rounded up.
int carried_weight_of(int slot);
// A worn thing of the creature falls on its cell, the worse for the wear.
void drop_worn_item(int slot, int worn_slot);

}  // namespace ndv
