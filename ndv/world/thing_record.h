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
  kThingNone = 0,  // no thing: the end of a list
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

// The first empty slot of a list ends it.
constexpr bool ends_list(const Thing& thing) { return thing.kind == kThingNone; }

using ThingList = std::array<Thing, kThingListSize>;
extern ThingList thing_list;

}  // namespace ndv
