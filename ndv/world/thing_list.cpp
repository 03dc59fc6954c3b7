/*
 * Keeps the current map's list of things as a packed array: used entries come first, and the first
 * entry of kind 0 ends the list. An entry that is taken away is marked with the removed kind and
 * stays in place, so scans that stop at kind 0 still pass over it. compact_things is the only step
 * that frees those entries. Most finders scan the whole array from the last entry, which makes
 * them return the newest match; the others stop at the end of the list.
 */
#include "ndv/world/thing_list.h"

#include <algorithm>
#include <cstdlib>

#include "ndv/base/player_position.h"
#include "ndv/base/record_bytes.h"
#include "ndv/interface/prompts.h"
#include "ndv/items/object_database.h"
#include "ndv/world/thing_record.h"

namespace ndv {

namespace {

// Past this index a new thing makes room by clearing ashes and blood.
constexpr int kCrowdedIndex = 190;

// A removed entry (kind 33) still counts as used here, so it keeps its slot until compact_things.
bool used(const Thing& thing) { return thing.kind != 0; }

// True for the player's own cell and the eight cells around it.
bool within_step_of_player(const Thing& thing) {
  return std::abs(int(thing.x) - player_position.player_x) <= 1 && std::abs(int(thing.y) - player_position.player_y) <= 1;
}

// Takes either a creature's scene slot or its thing id; for example, 1005 and 5 both give slot 5.
int as_slot(int slot_or_id) { return slot_or_id >= kCreatureIdBase ? slot_or_id - kCreatureIdBase : slot_or_id; }

// Only item entries with a nonzero count, on the same cell, are compared, and only through the
// object database's equality check, which changes its current and compare objects.
bool stacks_with(const Thing& entry, int kind, int x, int y, int id) {
  if (kind != kThingItem || entry.kind != kThingItem || entry.count == 0) return false;
  if (entry.x != x || entry.y != y) return false;
  AnyObj(id);
  load_compare_object(entry.id);
  return same_object() == 1;
}

}  // namespace

// Joins a stack found anywhere before the first empty slot; if there is none, the new entry takes
// that first empty slot, so removed entries are never reused here.
bool add_thing(int kind, int x, int y, int id, int count) {
  int index = 0;
  for (; index < kThingListSize && used(thing_list[index]); ++index) {
    Thing& entry = thing_list[index];
    if (stacks_with(entry, kind, x, y, id)) {
      entry.count += count;
      return true;
    }
  }
  // A full list refuses the thing: the last entry may be a creature.
  if (index == kThingListSize) return false;
  // Coordinates and kind are narrowed to one byte each, as the file record holds them.
  thing_list[index] = Thing{uint8_t(x), uint8_t(y), uint8_t(kind), count, id};
  // Only the last nine slots (191 to 199) trigger the clear, and it only marks ashes and blood as
  // removed; room comes back at the next compact_things.
  if (index > kCrowdedIndex) {
    for (Thing& entry : thing_list) {
      if (entry.kind == kThingAshes || entry.kind == kThingBlood) entry = Thing{0, 0, kThingRemoved, 0, 0};
    }
  }
  return true;
}

bool thing_list_has_room() {
  return std::any_of(thing_list.begin(), thing_list.end(), [](const Thing& entry) { return !used(entry); });
}

// Out-of-range indices, kNone among them, are ignored.
void remove_thing(int index) {
  if (index < 0 || index >= kThingListSize) return;
  thing_list[index] = Thing{0, 0, kThingRemoved, 0, 0};
}

void take_one_thing(int index) {
  if (index < 0 || index >= kThingListSize) return;
  // A count of 1, 0 or below removes the entry instead of going to zero or negative.
  if (thing_list[index].count < 2) {
    remove_thing(index);
  } else {
    --thing_list[index].count;
  }
}

// Copies every entry of a real kind forward in order and zeroes the tail, so removed and empty
// slots vanish together.
void compact_things() {
  ThingList kept{};
  int next = 0;
  for (const Thing& entry : thing_list) {
    if (entry.kind != 0 && entry.kind != kThingRemoved) kept[next++] = entry;
  }
  thing_list = kept;
}

int find_thing(int kind, int x, int y) {
  for (int index = kThingListSize - 1; index >= 0; --index) {
    const Thing& entry = thing_list[index];
    if (entry.kind != kind) continue;
    // When x is 0, y is not used and the match is anything within one step of the player.
    if (x == 0 ? within_step_of_player(entry) : (entry.x == x && entry.y == y)) return index;
  }
  return kNone;
}

int find_item_of_class_at(int object_class, int x, int y) {
  for (int index = kThingListSize - 1; index >= 0; --index) {
    const Thing& entry = thing_list[index];
    if (entry.kind != kThingItem || entry.x != x || entry.y != y) continue;
    // Loads each candidate in turn, so a failed search leaves the last one tried as the current
    // object.
    AnyObj(entry.id);
    if (object_store.current_object.object_class == object_class) return index;
  }
  return kNone;
}

// Scans forward and stops at the end of the list, so it returns the oldest matching item.
int find_item_of_type_at(int x, int y, int type, int other_type) {
  for (int index = 0; index < kThingListSize && used(thing_list[index]); ++index) {
    const Thing& entry = thing_list[index];
    if (entry.kind != kThingItem || entry.x != x || entry.y != y) continue;
    AnyObj(entry.id);
    if (object_store.current_object.type == type || (other_type != 0 && object_store.current_object.type == other_type)) return index;
  }
  return kNone;
}

int thing_near_player(int kind) {
  for (const Thing& entry : thing_list) {
    if (!used(entry)) break;
    if (entry.kind == kind && within_step_of_player(entry)) return 1;
  }
  return 0;
}

// The target is zeroed first, so a creature with no entry leaves (0, 0).
void locate_creature(int slot_or_id) {
  prompt_answers.target_x = 0;
  prompt_answers.target_y = 0;
  int index = creature_thing_index(slot_or_id);
  if (index == kNone) return;
  prompt_answers.target_x = thing_list[index].x;
  prompt_answers.target_y = thing_list[index].y;
}

int creature_at(int x, int y) {
  for (const Thing& entry : thing_list) {
    if (!used(entry)) break;
    // Turns the thing id back into the scene slot by taking off kCreatureIdBase.
    if (entry.kind == kThingCreature && entry.x == x && entry.y == y) return entry.id - kCreatureIdBase;
  }
  return kNone;
}

// Accepts a slot or an id, because both are turned into a slot and compared as slot +
// kCreatureIdBase.
int creature_thing_index(int slot_or_id) {
  const int slot = as_slot(slot_or_id);
  for (int index = 0; index < kThingListSize && used(thing_list[index]); ++index) {
    const Thing& entry = thing_list[index];
    if (entry.kind == kThingCreature && entry.id == slot + kCreatureIdBase) return index;
  }
  return kNone;
}

// Stops at the end of the list. Items, creatures, preparing, fires, crops, traps, carcasses,
// shelter and traps marks, ashes and blood each count once; a trail end counts only when its id is
// nonzero.
int count_things_at(int x, int y) {
  int n = 0;
  for (const Thing& thing : thing_list) {
    if (ends_list(thing)) break;
    if (thing.x != x || thing.y != y) continue;
    switch (thing.kind) {
      case 1: case 4: case 6: case 8: case 9: case 27: case 52: case 96: case 97: case 98: case 99: ++n; break;
      case 11: n += thing.id != 0; break;
      default: break;
    }
  }
  return n;
}

}  // namespace ndv
