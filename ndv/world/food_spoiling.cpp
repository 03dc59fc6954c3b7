/*
 * Ages food and skins by one day. spoil_food_item loads the object with AnyObj, copies
 * current_object into object_store.new_object and changes only that copy. spoil_food_in_pack runs
 * it for each pack slot holding an instance id, empties every slot whose object changed, calls
 * give_object(0, count) with the slot's old count, and then calls pack_inventory.
 */
#include "ndv/world/food_spoiling.h"

#include <cstdio>
#include <cstring>

#include "ndv/interface/notebox.h"
#include "ndv/base/record_bytes.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"
#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"

namespace ndv {

namespace {
// A days value that marks an object already turned bad; spoil_food_item returns 0 for it, so no
// object is renamed twice.
constexpr uint8_t kSpoiled = 255;
// Pack ids below this are skipped and never aged.
constexpr int32_t kFirstInstance = 50000;
constexpr int16_t kPoisonSpoiled = 23;

// The result is the prefix, a blank and the current name, cut to 63 characters by snprintf;
// "Spoiled" and "fish" give "Spoiled fish".
void give_name(const char* prefix) {
  char name[64];
  std::snprintf(name, sizeof name, "%s %s", prefix, field_text(object_store.new_object.name).c_str());
  record_bytes::set_text(object_store.new_object.name, sizeof object_store.new_object.name, name);
}
}  // namespace

int spoil_food_item(int32_t id) {
  AnyObj(id);
  const bool food = object_store.current_object.object_class == kClassFood;
  const bool skin = object_store.current_object.object_class == kClassSkin;
  if (!food && !skin) return 0;
  if (object_store.current_object.days == kSpoiled) return 0;
  if (skin && object_store.current_object.cover[0] == 1) return 0;
  object_store.new_object = object_store.current_object;
  // With days 3 the copy gets 2 and the result is 1. With days 1 it gets 0 and the result is
  // already 2. Only the next call, seeing days 0, renames the copy and sets days to kSpoiled.
  if (object_store.new_object.days > 0) {
    --object_store.new_object.days;
    return object_store.new_object.days == 0 ? 2 : 1;
  }
  if (food) {
    give_name("Spoiled");
    object_store.new_object.extra = kPoisonSpoiled;
  } else {
    give_name("Rotten");
    object_store.new_object.quality = 0;
    for (uint8_t& b : object_store.new_object.class_bytes) b = 1;
  }
  object_store.new_object.days = kSpoiled;
  object_store.new_object.value = 0;
  return 2;
}

int spoil_food_in_pack() {
  bool turned_bad = false;
  for (int slot = 0; slot < kInventoryRows; ++slot) {
    const int32_t id = player.inventory_ids[slot];
    if (id < kFirstInstance) continue;
    const int result = spoil_food_item(id);
    if (result == 0) continue;
    // Only result 2 leads to the note; result 1 still rewrites the slot below.
    turned_bad |= result == 2;
    // The count is read before the slot is cleared, so give_object receives the whole stack.
    const int32_t count = player.inventory_counts[slot];
    player.inventory_ids[slot] = 0;
    player.inventory_counts[slot] = 0;
    give_object(0, count);
  }
  pack_inventory();
  if (!turned_bad) return 0;
  print_note("+Something in your pack is smelling foul!");
  return 1;
}

}  // namespace ndv
