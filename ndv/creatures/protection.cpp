/*
 * Answers equipment questions through object_store.current_object: the loops load an inventory or
 * worn item with AnyObj, and item_covers_part and item_protection then read that loaded record, so
 * both must follow a load. The player's figures come from inventory_ids and a creature's from its
 * worn list plus its hide. wear_armour writes each worn-down record back with store_object before
 * a broken item is dropped from the pack.
 */
#include "ndv/creatures/protection.h"

#include <cctype>
#include <cstring>
#include <string>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/text_case.h"
#include "ndv/base/text_lines.h"
#include "ndv/base/word_list.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/inventory.h"
#include "ndv/items/object_database.h"

namespace ndv {

namespace {

// The protection byte (of class_bytes, bytes 58..63) for each damage kind.
constexpr int kProtectionByte[7] = {0, 4, 1, 3, 2, 5, 5};

bool is_worn_garment(const ObjectRecord& o) {
  return o.object_class == kClassClothing && (o.flags & kWorn) != 0;
}

}  // namespace

int item_covers_part(int part) {
  if (part < 0 || part > 23) return 0;
  // The 24 parts are bits of three cover bytes, low bit first: part 10 is bit 2 of cover[1].
  return (object_store.current_object.cover[part / 8] >> (part % 8)) & 1;
}

int item_protection(int kind) {
  // The average never drops below 1: bytes summing to 60 give 10, and all-zero bytes give 1.
  if (kind == kAverageProtection) {
    int sum = 0;
    for (uint8_t b : object_store.current_object.class_bytes) sum += b;
    return sum / 6 < 1 ? 1 : sum / 6;
  }
  if (kind < 0 || kind > 6) return 0;
  // Kinds 5 and 6 both read byte 5 through the table.
  return object_store.current_object.class_bytes[kProtectionByte[kind]];
}

int worn_protection(int part, int kind) {
  int sum = 0;
  for (int row = 0; row < kInventoryRows; ++row) {
    int32_t id = player.inventory_ids[row];
    if (!is_instance_id(id)) continue;
    AnyObj(id);
    if (is_worn_garment(object_store.current_object) && item_covers_part(part)) sum += item_protection(kind);
  }
  return sum;
}

int natural_protection(int slot, int part, int kind) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr || part == 1 || kind < 0 || kind > 6) return 0;
  // A creature's own table has six entries, so kinds 5 and 6 both read entry 5; part 1 gets no
  // hide protection at all.
  return c->protection[kind >= 5 ? 5 : kind];
}

int creature_protection(int slot, int part, int kind) {
  Creature* c = creature_in_slot(slot);
  if (c == nullptr) return 0;
  int sum = 0;
  // Every non-empty worn id counts here, without the worn-garment check used for the player.
  for (int32_t id : c->worn) {
    if (id == 0) continue;
    AnyObj(id);
    if (item_covers_part(part)) sum += item_protection(kind);
  }
  return sum + natural_protection(slot, part, kind);
}

void wear_armour(int part) {
  for (int row = 0; row < kInventoryRows; ++row) {
    int32_t id = player.inventory_ids[row];
    if (!is_instance_id(id)) continue;
    AnyObj(id);
    if (!is_worn_garment(object_store.current_object) || !item_covers_part(part)) continue;
    // Each covering garment loses 1 to 10 percent: with f 0.05 and a full weight of 20, its weight
    // drops by 1 and its value by 5 percent.
    float f = float(rnd(10) + 1) * 0.01f;
    object_store.current_object.weight -= object_store.current_object.full_weight * f;
    // Below a tenth of its full weight the item is worth nothing, and a value of 0 is what makes
    // it break below.
    if (object_store.current_object.weight < object_store.current_object.full_weight / 10)
      object_store.current_object.value = 0;
    else
      object_store.current_object.value -= object_store.current_object.value * f;
    // Writes the changed record back before the row can be emptied.
    store_object(row);
    if (object_store.current_object.value == 0) {
      print_note("+Your " + field_text(object_store.current_object.name) +
                 " breaks apart.");
      player.inventory_ids[row] = 0;
      pack_inventory();
      --row;  // the rows after it moved up by one
    }
  }
}

int Wielding(int hand) {
  uint8_t mark = hand == 1 ? kWieldedPrimary : kWieldedSecondary;
  for (int row = 0; row < kInventoryRows; ++row) {
    int32_t id = player.inventory_ids[row];
    // The flag is tested on the instance number, the id less kFirstInstanceId; the first marked
    // row wins.
    if (is_instance_id(id) && test_object_flag(id - kFirstInstanceId, mark)) {
      return row;
    }
  }
  return kNoRow;
}

int preferred_weapon(const char* word_list) {
  std::string list(word_list);
  auto load_hand = [](int row, std::string* group, std::string* upper_name) {
    AnyObj(player.inventory_ids[row]);
    *group = field_text(object_store.current_object.second_text);
    *upper_name = text_upper(field_text(object_store.current_object.name));
  };
  // An item without a group text is no weapon of any group.
  auto in_list = [&](const std::string& g) {
    return !g.empty() && list.find(g) != std::string::npos;
  };
  std::string group, name;
  int row = Wielding(1);
  if (row != kNoRow) {
    load_hand(row, &group, &name);
    // Hand 1 scores 1 for either kind of match and is checked first, so a hand-1 match hides
    // anything in hand 2.
    if (in_list(group) || name.find(list) != std::string::npos) return 1;
  }
  row = Wielding(2);
  if (row != kNoRow) {
    load_hand(row, &group, &name);
    if (in_list(group)) return 1;
    if (name.find(list) != std::string::npos) return 2;
  }
  return 0;
}


}  // namespace ndv
