// The things of the current map that are not terrain: items on the ground,
// creatures, fires, tracks, traps, carcasses and the rest.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int kThingListSize = 200;

// One thing: where it is, what it is, and a count and an id whose meaning
// depends on the kind. Kind 0 is no thing and ends the list.
struct Thing {
  uint8_t x;
  uint8_t y;
  uint8_t kind;
  int32_t count;
  int32_t id;
};

// The current map's things, in view coordinates.
extern Thing thing_list[kThingListSize];

}  // namespace ndv
