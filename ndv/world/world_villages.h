// A village on the world map: placed by the water in one quarter of a group of
// four sheets, with fields and groves round it and a road running outwards.
#pragma once
#include <cstdint>

#include "ndv/world/sheet_heights.h"

namespace ndv {

using GroupArea = uint8_t[2 * kSheetRows][2 * kSheetColumns];  // [y][x]

// Places one village in quarter (qx, qy) of the group area, its road heading
// (dx, dy). True when a village was placed.
bool place_village(GroupArea& area, int quarter_x, int quarter_y, int dx, int dy);

}  // namespace ndv
