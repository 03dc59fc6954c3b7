// Things on a map that are not terrain: items, creatures, fires, tracks, traps,
// carcasses, crops and marks. `thing_list` is the current map's list in view
// coordinates; the same 11-byte record makes up every other list of things
// (object files, the edited map, the generators, the things carried along).
#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "ndv/base/player.h"

namespace ndv {

// x and y are view coordinates in thing_list (map coordinates in files and in
// the edit and generator lists); kind 0 is no thing and ends a list.
struct Thing {
  uint8_t x = 0;
  uint8_t y = 0;
  uint8_t kind = 0;
  int32_t count = 0;
  int32_t id = 0;
};

// The record as files hold it: x @0, y @1, kind @2, count @3, id @7.
Thing read_thing(std::span<const uint8_t, kThingBytes> bytes);
void write_thing(const Thing& thing, std::span<uint8_t, kThingBytes> bytes);

constexpr int kThingListSize = 200;
constexpr int kNone = 1000;  // "none" for an index, a slot or a creature
constexpr int kCreatureIdBase = 1000;

// Kinds of things.
enum ThingKind : uint8_t {
  kThingItem = 1,
  kThingCreature = 4,
  kThingHiddenPerson = 5,
  kThingPreparing = 6,
  kThingDrawnItem = 7,
  kThingFire = 8,
  kThingCrop = 9,
  kThingTrack = 10,
  kThingTrailEnd = 11,
  kThingTrap = 27,
  kThingBlessedTrap = 28,
  kThingWarCamp = 30,
  kThingRemoved = 33,
  kThingCarcass = 52,
  kThingDeathMark = 53,
  kThingGroundwork = 56,
  kThingDormantCrop = 65,
  kThingOldCreature = 77,
  kThingGone = 88,
  kThingShelterMark = 96,
  kThingTrapsMark = 97,
  kThingAshes = 98,
  kThingBlood = 99,
  kThingActivityTrace = 111,
  kThingHiding = 112,
};

using ThingList = std::array<Thing, kThingListSize>;
extern ThingList thing_list;

// Adds a thing; an item joins an equal stack on the same cell. False when all
// 200 entries are in use: the thing is refused and the list kept as it was.
bool add_thing(int kind, int x, int y, int id, int count);
// Leaves the entry in place as kind 33 until compact_things.
void remove_thing(int index);
// One less; the last one (or an empty count) removes the entry.
void take_one_thing(int index);
// Drops removed and empty entries; the rest keep their order.
void compact_things();

// Index of a thing of the kind at (x, y), or with x = 0 within one step of the
// player, searching from the last entry; kNone when there is none.
int find_thing(int kind, int x, int y);
// Index of an item at (x, y) of the object class, searching from the last
// entry; kNone when there is none. Leaves the candidates in current_object.
int find_item_of_class_at(int object_class, int x, int y);
// Index of the first item at (x, y) of the type (or of the other type when that
// is not 0); kNone when there is none. Leaves the candidates in current_object.
int find_item_of_type_at(int x, int y, int type, int other_type);
// 1 when a thing of the kind lies within one step of the player.
int thing_near_player(int kind);
// Sets target_x, target_y to the creature's cell; (0, 0) when it has none.
void locate_creature(int slot_or_id);
// Scene slot of the creature at (x, y), or kNone.
int creature_at(int x, int y);
// Index of the creature's entry, or kNone.
int creature_thing_index(int slot_or_id);

}  // namespace ndv
