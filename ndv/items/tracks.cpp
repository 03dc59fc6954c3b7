#include "ndv/items/tracks.h"

#include "ndv/base/random.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/thing_list.h"

namespace ndv {

namespace {

constexpr int kTrackCount = 250;
constexpr int kTrailEndCount = 10000;
constexpr int kTrailTries = 200;

// A step of the trail: 1 north, 2 south, 3 east, 4 west, as rnd(4) + 1 draws
// them.
struct Step {
  int dx, dy;
};
constexpr Step kSteps[] = {{0, 0}, {0, -1}, {0, 1}, {1, 0}, {-1, 0}};

// The border lines between the centre map and its neighbours' edges.
bool on_border_line(int x, int y) {
  return x == kMapOffsetX || x == kMapOffsetX + kMapColumns + 1 || y == kMapOffsetY ||
         y == kMapOffsetY + kMapRows + 1;
}

// A trail goes on only to a cell of the grid off the border lines, with no
// track on it or beside it across the way, over ground that keeps trails.
bool trail_may_enter(int x, int y, const Step& way) {
  const int side_dx = way.dy, side_dy = way.dx;
  for (int side = -1; side <= 1; ++side) {
    const int cx = x + side * side_dx, cy = y + side * side_dy;
    if (on_grid(cx, cy) && find_thing(kThingTrack, cx, cy) != kNone) return false;
  }
  if (!on_grid(x, y) || on_border_line(x, y)) return false;
  const int terrain = get_terrain(x, y);
  return !terrain_has_flag(terrain, kTerrainWaterSurface) && !terrain_has_flag(terrain, kTerrainBlocksMove);
}

}  // namespace

void lay_trail(int x, int y, int creature) {
  if (creature == 0) return;
  const int steps = rnd(5) + 3;
  for (int step = 0; step < steps; ++step) {
    add_thing(kThingTrack, x, y, creature, kTrackCount);
    bool found = false;
    for (int attempt = 0; attempt < kTrailTries && !found; ++attempt) {
      const Step& way = kSteps[rnd(4) + 1];
      if (trail_may_enter(x + way.dx, y + way.dy, way)) {
        x += way.dx;
        y += way.dy;
        found = true;
      }
    }
    // Hemmed in by water, the border or its own tracks, the trail ends here.
    if (!found) break;
  }
  add_thing(kThingTrailEnd, x, y, creature, kTrailEndCount);
}

}  // namespace ndv
