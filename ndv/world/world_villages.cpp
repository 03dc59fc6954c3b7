/*
 * Places one village in a group area of four sheets: a random spot in the chosen quarter beside
 * water, the village one step along the heading, land scattered round it, a road walking outwards
 * and fields where the road stops. Cells outside the area count as blocked, so nothing is laid
 * past its edge.
 */
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_villages.h"

#include "ndv/base/random.h"

namespace ndv {

namespace {

constexpr int kAreaColumns = 2 * kSheetColumns;
constexpr int kAreaRows = 2 * kSheetRows;
constexpr int kSpotTries = 128;

bool inside(int x, int y) { return x >= 0 && x < kAreaColumns && y >= 0 && y < kAreaRows; }

// Villages, roads and fields keep off mountains, bogs, water and other villages.
bool blocked(const GroupArea& area, int x, int y) {
  if (!inside(x, y)) return true;
  switch (area[y][x]) {
    case terrain_byte::kMountains:
    case terrain_byte::kOpenBog:
    case terrain_byte::kPineSwamp:
    case terrain_byte::kVillage:
    case terrain_byte::kWater: return true;
    default: return false;
  }
}

bool water_beside(const GroupArea& area, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx || dy) && inside(x + dx, y + dy) && area[y + dy][x + dx] == terrain_byte::kWater) return true;
    }
  }
  return false;
}

// Eight draws of 0..31, averaged: most land lies near the village.
int spread() {
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += rnd(32);
  return sum / 8;
}

}  // namespace

bool place_village(GroupArea& area, int qx, int qy, int dx, int dy) {
  int x = 0, y = 0;
  bool found = false;
  // Spots start 2 cells into the quarter. A blocked spot ends the whole attempt at once with no
  // village; an open one with no water among its eight neighbours draws again, up to kSpotTries
  // times.
  for (int tries = 0; tries < kSpotTries && !found; ++tries) {
    x = kSheetColumns * qx + 2 + rnd(44);
    y = kSheetRows * qy + 2 + rnd(22);
    if (blocked(area, x, y)) return false;
    found = water_beside(area, x, y);
  }
  if (!found) return false;

  const bool diagonal_free = !blocked(area, x + dx, y + dy);
  const bool vertical_free = !blocked(area, x, y + dy);
  const bool horizontal_free = !blocked(area, x + dx, y);
  // With all three cells one step along (dx, dy) closed, the spot itself becomes the village, with
  // no road, land or fields.
  if (!diagonal_free && !vertical_free && !horizontal_free) {
    area[y][x] = terrain_byte::kVillage;
    return true;
  }
  area[y][x] = terrain_byte::kRoad;
  // Otherwise the spot becomes road and the village moves one step: diagonally when only the
  // diagonal is open, vertically when only the vertical is, horizontally in every other case.
  if (diagonal_free && !vertical_free && !horizontal_free) {
    x += dx, y += dy;
  } else if (vertical_free && !diagonal_free && !horizontal_free) {
    y += dy;
  } else {
    x += dx;
  }
  area[y][x] = terrain_byte::kVillage;

  // Each pass repeats while rnd(200) < 196, 196 chances in 200, so about 50 pieces are tried on
  // average; a piece lands only on an open cell within 1..95 across and 1..45 down, field and
  // ground twice as likely as the rest.
  do {
    const int land_x = x - 16 + spread();
    const int land_y = y - 16 + spread();
    if (land_x >= 1 && land_x <= 95 && land_y >= 1 && land_y <= 45 && !blocked(area, land_x, land_y)) {
      static constexpr uint8_t kLand[7] = {terrain_byte::kField, terrain_byte::kGround,  terrain_byte::kBushes,
                                           terrain_byte::kBirch, terrain_byte::kField,   terrain_byte::kGround,
                                           terrain_byte::kThicket};
      area[land_y][land_x] = kLand[rnd(7)];
    }
  } while (rnd(200) < 196);

  // Each step moves along dx and along dy with 7 chances in 12 each; a step moving neither way
  // stays put, which ends the road at the village, since a village cell is blocked. r of 20 or 21,
  // 2 values in 22, ends it once the cell is laid.
  for (;;) {
    const int r = rnd(22);
    int next_x = x, next_y = y;
    if (rnd(12) < 7) next_x += dx;
    if (rnd(12) < 7) next_y += dy;
    // The road stops at the area's edge, and ends on land that does not let it on.
    if (!inside(next_x, next_y)) break;
    x = next_x, y = next_y;
    if (blocked(area, x, y)) break;
    area[y][x] = terrain_byte::kRoad;
    if (r >= 20) break;
  }
  // Six tries put fields on open cells in the 3 × 3 round the last cell the walk reached.
  for (int i = 0; i < 6; ++i) {
    const int fx = x - 1 + rnd(3);
    const int fy = y - 1 + rnd(3);
    if (!blocked(area, fx, fy)) area[fy][fx] = terrain_byte::kField;
  }
  return true;
}

}  // namespace ndv
