// Per-turn upkeep of the local scene: fires, objects, trail ends.
#pragma once
#include <cstdint>

namespace ndv {

// 0 nothing due; the hourly update sets 1, the first trail end that moves sets
// 2, the end of that upkeep pass sets 0 again.
extern int32_t trail_move_due;

}  // namespace ndv
