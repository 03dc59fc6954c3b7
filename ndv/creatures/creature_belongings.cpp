/*
 * Keeps a creature's pack, which is kept as parallel Item and item_count arrays per slot. Taking,
 * giving and dropping all keep one rule: a slot whose count reaches 0 has its id cleared.
 * give_to_creature stacks onto a matching slot before using an empty one, and checks a scene
 * creature's size against carried_weight_of. Dropping puts things into the map's thing list at the
 * cell from creature_cell; whatever cannot be placed stays with the creature or is freed.
 */
#include "ndv/creatures/creature_belongings.h"

#include <algorithm>
#include <cmath>

#include "ndv/base/random.h"
#include "ndv/creatures/creature.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_list.h"

namespace ndv {
namespace {

// Clamps to 0..255, so a uint8_t count cannot wrap.
uint8_t add_byte(uint8_t a, int b) { return uint8_t(std::clamp(int(a) + b, 0, 255)); }

// The creature of a scene slot or the partner record.
Creature* creature_or_partner(int slot) {
  if (slot == kPartnerSlot) return &scene_creatures.partner_record;
  return slot >= 0 && slot < kCreatureSlots ? &scene_creatures.creature_table[slot] : nullptr;
}

}  // namespace

bool creature_cell(int slot, int& x, int& y) {
  int index = creature_thing_index(slot);
  if (index == kNone) return false;
  x = thing_list[index].x;
  y = thing_list[index].y;
  return true;
}

int take_from_creature(int slot, int item_slot, int count) {
  Creature* c = creature_or_partner(slot);
  if (c == nullptr || item_slot < 0 || item_slot >= kCreatureItems || count <= 0) return 0;
  // The request is clamped to what the slot holds. For example, asking for 5 of 3 takes 3 and
  // clears the slot.
  const int taken = std::min<int>(count, c->item_count[item_slot]);
  c->item_count[item_slot] = uint8_t(c->item_count[item_slot] - taken);
  if (c->item_count[item_slot] == 0) c->Item[item_slot] = 0;
  return taken;
}

int give_to_creature(int slot, int32_t id, int count) {
  // Giving nothing, or giving id 0, counts as a success without touching the creature.
  if (count == 0 || id == 0) return 1;
  Creature* c = creature_or_partner(slot);
  if (c == nullptr) return 0;
  if (slot != kPartnerSlot) {
    const int load = carried_weight_of(slot);
    AnyObj(id);
    // Size is the limit on carry weight, and weight is rounded up per unit. For example, with size
    // 50 and load 40, four items of 2.5 add 4 × 3 = 12, which makes 52 and is refused.
    if (c->size < load + int(std::ceil(object_store.current_object.weight)) * count) return 0;
  }
  // A slot holds at most 255: more than fits is refused whole, and stays
  // with the giver.
  for (int k = 0; k < kCreatureItems; ++k) {
    if (c->Item[k] != id || creature_slot_empty(*c, k)) continue;
    // A negative count is refused rather than subtracted.
    if (count < 0 || c->item_count[k] + count > 255) return 0;
    c->item_count[k] = add_byte(c->item_count[k], count);
    return 1;
  }
  for (int k = 0; k < kCreatureItems; ++k) {
    if (!creature_slot_empty(*c, k)) continue;
    if (count < 0 || count > 255) return 0;
    c->Item[k] = id;
    c->item_count[k] = uint8_t(count);
    return 1;
  }
  return 0;
}

bool creature_slot_empty(const Creature& creature, int item_slot) {
  return creature.Item[item_slot] == 0 || creature.item_count[item_slot] == 0;
}

void creature_drop_item(int slot, int item_slot, int count) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.Item[item_slot] == 0) return;
  // A count of 0 or less, or more than is held, drops the whole slot.
  if (count <= 0 || count > c.item_count[item_slot]) count = c.item_count[item_slot];
  // What the map's list of things has no room for stays with the creature.
  int x = 0, y = 0;
  if (!creature_cell(slot, x, y) || !add_thing(kThingItem, x, y, c.Item[item_slot], count)) return;
  c.item_count[item_slot] = uint8_t(c.item_count[item_slot] - count);
  if (c.item_count[item_slot] == 0) c.Item[item_slot] = 0;
}

int carried_weight_of(int slot) {
  const Creature& c = scene_creatures.creature_table[slot];
  float load = 0;
  for (int k = 0; k < kCreatureItems; ++k) {
    if (c.Item[k] == 0) continue;
    AnyObj(c.Item[k]);
    // The weights are summed as floats and rounded up only once at the end.
    load += float(c.item_count[k]) * object_store.current_object.weight;
  }
  return int(std::ceil(load));
}

void drop_worn_item(int slot, int worn_slot) {
  Creature& c = scene_creatures.creature_table[slot];
  if (c.worn[worn_slot] == 0 || !thing_list_has_room()) return;
  // The worn record becomes a new object instance; its index in object_instances is id minus
  // kFirstInstanceId.
  const int32_t id = create_object(c.worn[worn_slot]);
  if (id == 0) return;  // no room for the thing: nothing is put down
  // Weight and value are both cut by h. For example, a draw of 30 gives h = 0.4, leaving 60%.
  const double h = (rnd(80) + 10) / 100.0;
  ObjectRecord& o = object_store.object_instances[id - kFirstInstanceId];
  o.weight = float(o.weight * (1 - h));
  o.value = float(o.value * (1 - h));
  // The worn thing made an object of the game is put down, or made nothing again.
  if (int x = 0, y = 0; !creature_cell(slot, x, y) || !add_thing(kThingItem, x, y, id, 1))
    object_store.object_instances[id - kFirstInstanceId].object_class = kClassFree;
}

}  // namespace ndv
