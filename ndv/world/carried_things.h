// What goes along with the player from one map to the next: followers, the
// item he drags, a hidden person and the traces of recent work at his cell,
// kept in the player record's carried_things between the two maps.
#pragma once
#include <array>

#include "ndv/world/thing_list.h"

namespace ndv {

using CarriedThings = std::array<Thing, kCarriedThings>;
CarriedThings read_carried_things();
void write_carried_things(const CarriedThings& things);

// Takes the things that go along out of the scene (each left as kind 88); at
// most 50, the rest stay.
void Creature_swap();
// Puts the carried things down beside the player on the new map (creatures one
// cell east; work traces dress the map instead) and empties the buffer.
void place_carried_things();
// One unit of the leftovers of an activity (3 fieldwork, 4 fishing, 5 hunting,
// 6 falling trees, 8 building) on the current map.
void dress_local_map(int activity);

}  // namespace ndv
