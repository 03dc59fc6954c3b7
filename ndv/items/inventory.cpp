/*
 * Manages the fifty pack rows of player.inventory_ids and inventory_counts, classifying each with
 * pack_entry as empty, group header, catalogue template or game instance. Objects enter through
 * give_object, which joins an equal stack found by find_stack or makes an instance with
 * create_object, and leave through remove_object and split_stack; drop_object_at lays them on the
 * map. New objects are staged in object_store.new_object and edits in current_object. Emptied rows
 * are closed up by pack_inventory, and count_weight recomputes the carried weight from instance
 * rows. Rows whose record does not read can be set aside and written back only into a record being
 * saved.
 */
#include "ndv/items/inventory.h"

#include <algorithm>

#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/interface/notebox.h"
#include "ndv/items/object_database.h"
#include "ndv/items/set_aside_rows.h"
#include "ndv/world/thing_list.h"

namespace ndv {

namespace {

int32_t& row_id(int row) { return player.inventory_ids[row]; }
int32_t& row_count(int row) { return player.inventory_counts[row]; }
bool valid_row(int row) { return row >= 0 && row < kInventoryRows; }

void empty_row(int row) {
  row_id(row) = 0;
  row_count(row) = 0;
}

int first_empty_row() {
  // first_empty_row hands out only the first pack_rows() rows.
  for (int row = 0; row < pack_rows(); ++row)
    if (row_id(row) == 0) return row;
  return kNoRow;
}

// A record reads when it has a class and a name.
bool record_reads(const ObjectRecord& record) { return record.object_class != kClassFree && record.name[0] != 0; }

bool row_reads(int row) {
  const int32_t id = row_id(row);
  switch (pack_entry(row)) {
    case PackEntry::kEmpty:
    case PackEntry::kHeader: return true;
    case PackEntry::kTemplate: return record_reads(object_store.object_templates[id]);
    case PackEntry::kInstance: return record_reads(object_store.object_instances[id - kFirstInstanceId]);
    case PackEntry::kNoObject: return false;
  }
  return false;
}

}  // namespace

PackEntry pack_entry(int32_t id, int32_t count) {
  if (id == 0) return PackEntry::kEmpty;
  // The header test comes first: id 3 with count 1 is a header even if 3 is a template id, while
  // with count 2 it is a template.
  if (id <= kClassGroups && id > 0 && count == 1) return PackEntry::kHeader;
  if (is_template_id(id)) return PackEntry::kTemplate;
  if (is_instance_id(id)) return PackEntry::kInstance;
  return PackEntry::kNoObject;
}

PackEntry pack_entry(int row) {
  // Rows outside 0..49 read as empty.
  return valid_row(row) ? pack_entry(row_id(row), row_count(row)) : PackEntry::kEmpty;
}

int pack_rows() { return kInventoryRows - set_aside_rows.rows; }

int set_aside_unread_rows() {
  SetAsideRows& aside = set_aside_rows;
  // Cleared first; after the loop pack_rows() is 50 minus the count set aside.
  aside = {};
  for (int row = 0; row < kInventoryRows; ++row) {
    if (row_reads(row)) continue;
    aside.ids[aside.rows] = row_id(row);
    aside.counts[aside.rows] = row_count(row);
    ++aside.rows;
    empty_row(row);
  }
  // Packing moves the kept rows down, leaving the last n rows empty, and pack_rows() excludes
  // them.
  if (aside.rows > 0) pack_inventory();
  return aside.rows;
}

bool put_back_set_aside_rows(Player& saved) {
  const SetAsideRows& aside = set_aside_rows;
  int empty[kInventoryRows];
  int found = 0;
  // The set-aside rows take the saved record's first empty rows in their stored order.
  for (int row = 0; row < kInventoryRows && found < aside.rows; ++row)
    if (saved.inventory_ids[row] == 0) empty[found++] = row;
  if (found < aside.rows) return false;
  for (int n = 0; n < aside.rows; ++n) {
    saved.inventory_ids[empty[n]] = aside.ids[n];
    saved.inventory_counts[empty[n]] = aside.counts[n];
  }
  return true;
}

int row_holding(int32_t id) {
  // Id 0 is what empty rows hold, so it is never searched for.
  if (id == 0) return kNoRow;
  for (int row = 0; row < kInventoryRows; ++row)
    if (player.inventory_ids[row] == id) return row;
  return kNoRow;
}

int row_after_time(int32_t id, const std::string& name) {
  const int row = row_holding(id);
  if (row == kNoRow) print_note("!The " + name + " is no longer in your pack.");
  return row;
}

int find_stack(int32_t id) {
  // The object to match is loaded and compared with each instance row in turn; templates and
  // headers never match.
  AnyObj(id);
  for (int row = 0; row < kInventoryRows; ++row) {
    if (!is_instance_id(row_id(row))) continue;
    load_compare_object(row_id(row));
    if (same_object()) return row;
  }
  // Returns -1, not kNoRow, when none: callers test for a negative row.
  return -1;
}

bool pack_has_room_for(int32_t id) { return find_stack(id) >= 0 || first_empty_row() != kNoRow; }

void count_weight() {
  float sum = 0.0f;
  for (int row = 0; row < kInventoryRows; ++row) {
    // Templates, headers and rows of count 0 weigh nothing.
    if (!is_instance_id(row_id(row)) || row_count(row) < 1) continue;
    sum += float(row_count(row)) * object_store.object_instances[row_id(row) - kFirstInstanceId].weight;
  }
  // A pack of the largest rows weighs no more than a load the game reckons with.
  player.carried_weight = std::min(sum, float(kLargestBodyValue));
}

void store_object(int row) {
  if (!valid_row(row) || !is_instance_id(row_id(row))) return;
  // Expects current_object to hold this row's object, as loaded by AnyObj; whatever it holds
  // overwrites the instance.
  object_store.object_instances[row_id(row) - kFirstInstanceId] = object_store.current_object;
  count_weight();
}

void pack_inventory() {
  int to = 0;
  // Stable compaction: rows [A, 0, B] become [A, B, 0].
  for (int from = 0; from < kInventoryRows; ++from) {
    if (row_id(from) == 0) continue;
    row_id(to) = row_id(from);
    row_count(to) = row_count(from);
    ++to;
  }
  for (; to < kInventoryRows; ++to) empty_row(to);
  count_weight();
}

int add_to_inventory(int32_t id, int32_t count, int stack) {
  // The empty row is found before the stack search; with stack 0 only a row of the very same id is
  // joined.
  int empty = first_empty_row();
  if (stack == 1) {
    int row = find_stack(id);
    if (row >= 0) {
      row_count(row) += count;
      return row;
    }
  }
  for (int row = 0; row < kInventoryRows; ++row) {
    if (row_id(row) == id) {
      row_count(row) += count;
      return row;
    }
  }
  // A full pack takes nothing; the caller says so.
  if (empty == kNoRow) return kNoRow;
  row_id(empty) = id;
  row_count(empty) = count;
  return empty;
}

int give_object(int32_t id, int32_t count) {
  if (find_stack(id) < 0) {
    if (!pack_has_room_for(id)) {
      print_note("!Your pack is full.");
      return kNoRow;
    }
    // A template never defined is no object: as an instance of class 0 it
    // would lie in a slot that reads as free, for the next object to take.
    if (is_template_id(id) && object_store.object_templates[size_t(id)].object_class == kClassFree) return kNoRow;
    // Without an equal stack the id is replaced by the new instance's id before it is placed.
    id = create_object(id);
    if (id == 0) return kNoRow;
  }
  int row = add_to_inventory(id, count, 1);
  count_weight();
  return row;
}

void remove_object(int row, int32_t count) {
  if (!valid_row(row) || row_id(row) == 0) return;
  bool give_remainder = false;
  if (count >= 1000) {
    AnyObj(row_id(row));
    // extra holds the object's portion count. Worked: full_weight 3, extra 6 and count 1001 cut 2
    // portions, taking 0.5 × 2 = 1 off the weight; if weight remains, that lighter copy is given
    // back and the row loses one object.
    int portions = object_store.current_object.extra;
    if (portions != 0 && object_store.current_object.full_weight != 0) {
      object_store.current_object.weight -= object_store.current_object.full_weight / float(portions) * float(count - 999);
      if (object_store.current_object.weight > 0) {
        object_store.new_object = object_store.current_object;
        give_remainder = true;
      }
      count = 1;
    }
  }
  // Without portions or full weight the count stays at 1000 or more, which empties the row.
  row_count(row) -= count;
  bool emptied = row_count(row) < 1;
  if (emptied) empty_row(row);
  // The row is taken from first; when it still holds others and the pack is
  // full, the remainder is laid down beside the player.
  if (give_remainder) give_or_lay_down(1);
  if (emptied) pack_inventory();
  count_weight();
}

int split_stack(int row) {
  if (!valid_row(row) || !is_instance_id(row_id(row)) || row_count(row) < 2) return kNoRow;
  AnyObj(row_id(row));
  object_store.new_object = object_store.current_object;
  const int32_t id = create_object(0);
  if (id == 0) return kNoRow;
  const int32_t rest_count = row_count(row) - 1;
  // Only an empty row is checked, since add_to_inventory with stack 0 and a fresh id can only land
  // in one.
  if (first_empty_row() != kNoRow) {
    const int rest = add_to_inventory(id, rest_count, 0);
    row_count(row) = 1;
    return rest;
  }
  // No row for the rest: it is laid down beside the player, so that the one
  // kept can change alone.
  if (!add_thing(kThingItem, player_position.player_x, player_position.player_y, id, rest_count)) {
    // Marking the unused instance free returns its slot; the row still holds the whole stack.
    object_store.object_instances[id - kFirstInstanceId].object_class = kClassFree;
    return kNoRow;
  }
  print_note(":Your pack is full: you put the rest down beside you.");
  row_count(row) = 1;
  count_weight();
  return kNoRow;
}

void reissue_object(int row) {
  if (!valid_row(row) || !is_instance_id(row_id(row))) return;
  // A count below 1 is given back as 1.
  int32_t count = row_count(row) < 1 ? 1 : row_count(row);
  AnyObj(row_id(row));
  object_store.new_object = object_store.current_object;
  // The row is emptied and packed first, so a freed row is available or the object joins an equal
  // stack elsewhere.
  empty_row(row);
  pack_inventory();
  give_object(0, count);
}

void wear_all_armour() {
  for (int row = 0; row < kInventoryRows; ++row) {
    // Only single-object instance rows are handled; setting flags to kWorn alone drops any wield
    // marks, and store_object recounts the weight each time.
    if (!is_instance_id(row_id(row)) || row_count(row) != 1) continue;
    AnyObj(row_id(row));
    if (object_store.current_object.object_class == kClassClothing) {
      object_store.current_object.flags = kWorn;
      store_object(row);
    }
  }
}


int give_or_lay_down(int32_t count) {
  // With id 0, give_object has already noted "!Your pack is full." before the object is laid down.
  const int row = give_object(0, count);
  if (row != kNoRow) return row;
  const int32_t id = create_object(0);
  if (id == 0) return kNoRow;
  if (add_thing(kThingItem, player_position.player_x, player_position.player_y, id, count)) {
    print_note(":You put it down beside you.");
  } else {
    // The instance made here is freed again when the cell cannot take it.
    object_store.object_instances[id - kFirstInstanceId].object_class = kClassFree;
    print_note("!Your pack is full and there is no room left here to put it down.");
  }
  return kNoRow;
}

void release_from_hands(int32_t id) {
  if (is_instance_id(id)) clear_object_flag(id - kFirstInstanceId, kWieldedPrimary | kWieldedSecondary);
}

int drop_object_at(int count, int32_t id, int x, int y) {
  // Laid without its hand marks, so that it joins an equal stack; refused, it
  // is held as it was.
  const uint8_t flags = is_instance_id(id) ? object_store.object_instances[id - kFirstInstanceId].flags : 0;
  release_from_hands(id);
  if (add_thing(kThingItem, x, y, id, count)) return 1;
  if (is_instance_id(id)) object_store.object_instances[id - kFirstInstanceId].flags = flags;
  return 0;
}


}  // namespace ndv
