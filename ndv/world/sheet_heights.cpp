/*
 * Makes the heights of a world sheet by midpoint displacement and turns them into terrain. The
 * four edges are filled first, each seeded from the world cell that owns it, so neighbouring
 * sheets draw identical shared edges. Then two 24 × 24 squares are halved recursively down to
 * 3-point spans, which are filled by thirds. displace_height sets only points still at 0 and draws
 * a number even for set points, so the random sequence stays aligned whatever was preset.
 * heights_to_terrain maps heights to terrain through the world tables, and add_sheet_feature
 * reuses the whole machinery on a fresh grid to overlay a feature.
 */
#include "ndv/world/sheet_heights.h"

#include <cstring>

#include "ndv/base/random.h"
#include "ndv/world/world_generator_tables.h"

namespace ndv {

namespace {

// Rule numbers at or above this choose a feature pattern instead of a height rule.
constexpr int kFeatureRule = 128;
constexpr int kFeatureAmplitude = 64;
// The height given to the eight fixed rim points of a feature grid.
constexpr uint8_t kFeatureRim = 128;

int clamp_byte(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

// Sets an unset point near the average m. A point already set keeps its
// height, but a number is drawn all the same to keep the sequence in step.
void displace_height(SheetGrids& g, int x, int y, int a, int m) {
  if (g.height[x][y] != 0) {
    rnd(255);
    return;
  }
  // The new height is m − a + rnd(2a + 1), clamped to 0..255. For example, m = 100, a = 64 and a
  // draw of 10 give 46.
  g.height[x][y] = uint8_t(clamp_byte(m - a + rnd(2 * a + 1)));
}

void displace_horizontal_edge(SheetGrids& g, int a, int y, int x, int e) {
  auto h = [&](int at) { return int(g.height[at][y]); };
  // Sets the midpoint of the span x..x+2e, halves the amplitude and recurses into both halves. For
  // e = 12 the order is point 12, then points 6 and 18, then points 3, 9, 15 and 21 with their
  // thirds, which sets all 25 points.
  displace_height(g, x + e, y, a, (h(x) + h(x + 2 * e)) / 2);
  a /= 2;
  if (e > 3) {
    displace_horizontal_edge(g, a, y, x, e / 2);
    displace_horizontal_edge(g, a, y, x + e, e / 2);
  } else if (e == 3) {
    // Two points between each pair of set points, weighted 2:1 toward the nearer one. For example,
    // h(x) = 30 and h(x+3) = 60 give means of 40 at x+1 and 50 at x+2.
    displace_height(g, x + 1, y, a, (2 * h(x) + h(x + 3)) / 3);
    displace_height(g, x + 2, y, a, (2 * h(x + 3) + h(x)) / 3);
    displace_height(g, x + 4, y, a, (2 * h(x + 3) + h(x + 6)) / 3);
    displace_height(g, x + 5, y, a, (2 * h(x + 6) + h(x + 3)) / 3);
  }
}

void displace_vertical_edge(SheetGrids& g, int a, int x, int y, int e) {
  auto h = [&](int at) { return int(g.height[x][at]); };
  displace_height(g, x, y + e, a, (h(y) + h(y + 2 * e)) / 2);
  a /= 2;
  if (e > 3) {
    displace_vertical_edge(g, a, x, y, e / 2);
    displace_vertical_edge(g, a, x, y + e, e / 2);
  } else if (e == 3) {
    displace_height(g, x, y + 1, a, (2 * h(y) + h(y + 3)) / 3);
    displace_height(g, x, y + 2, a, (2 * h(y + 3) + h(y)) / 3);
    displace_height(g, x, y + 4, a, (2 * h(y + 3) + h(y + 6)) / 3);
    displace_height(g, x, y + 5, a, (2 * h(y + 6) + h(y + 3)) / 3);
  }
}

void fill_by_thirds(SheetGrids& g, int x, int y, int a) {
  auto h = [&](int px, int py) { return int(g.height[px][py]); };
  const int p = h(x, y), q = h(x + 3, y), r = h(x, y + 3), s = h(x + 3, y + 3);
  displace_height(g, x + 1, y, a, (2 * p + q) / 3);
  displace_height(g, x + 2, y, a, (2 * q + p) / 3);
  displace_height(g, x + 1, y + 3, a, (2 * r + s) / 3);
  displace_height(g, x + 2, y + 3, a, (2 * s + r) / 3);
  displace_height(g, x, y + 1, a, (2 * p + r) / 3);
  displace_height(g, x, y + 2, a, (2 * r + p) / 3);
  displace_height(g, x + 3, y + 1, a, (2 * q + s) / 3);
  displace_height(g, x + 3, y + 2, a, (2 * s + q) / 3);
  displace_height(g, x + 1, y + 1, a, (2 * h(x, y + 1) + h(x + 3, y + 1)) / 3);
  displace_height(g, x + 2, y + 1, a, (2 * h(x + 3, y + 1) + h(x, y + 1)) / 3);
  displace_height(g, x + 1, y + 2, a, (2 * h(x, y + 2) + h(x + 3, y + 2)) / 3);
  displace_height(g, x + 2, y + 2, a, (2 * h(x + 3, y + 2) + h(x, y + 2)) / 3);
}

// Sets the four side midpoints, then the centre from the left and right midpoints, and recurses
// into the quarters until half reaches 3, where fill_by_thirds completes each 3 × 3 block. Points
// already set by the edges or by a neighbouring square keep their heights, so shared borders
// agree.
void displace_square(SheetGrids& g, int x, int y, int half, int a) {
  auto h = [&](int px, int py) { return int(g.height[px][py]); };
  const int top_left = h(x, y), top_right = h(x + 2 * half, y);
  const int bottom_left = h(x, y + 2 * half), bottom_right = h(x + 2 * half, y + 2 * half);
  displace_height(g, x, y + half, a, (bottom_left + top_left) / 2);
  displace_height(g, x + half, y + 2 * half, a, (bottom_right + bottom_left) / 2);
  displace_height(g, x + 2 * half, y + half, a, (bottom_right + top_right) / 2);
  displace_height(g, x + half, y, a, (top_right + top_left) / 2);
  displace_height(g, x + half, y + half, a, (h(x + 2 * half, y + half) + h(x, y + half)) / 2);
  a /= 2;
  if (half > 3) {
    displace_square(g, x, y, half / 2, a);
    displace_square(g, x + half, y, half / 2, a);
    displace_square(g, x + half, y + half, half / 2, a);
    displace_square(g, x, y + half, half / 2, a);
  } else if (half == 3) {
    fill_by_thirds(g, x, y, a);
    fill_by_thirds(g, x + 3, y, a);
    fill_by_thirds(g, x + 3, y + 3, a);
    fill_by_thirds(g, x, y + 3, a);
  }
}

}  // namespace

// Only the low 8 bits of each coordinate count, so cells 256 apart get the same seed.
void seed_for_cell(int x, int y) { seed_random(unsigned((x & 255) * 256 + (y & 255))); }

void build_sheet_heights(SheetGrids& g, bool seeded, int world_x, int world_y, int amplitude) {
  // The right edge is seeded from (world_x + 1, world_y), the seed the east neighbour uses for its
  // left edge; the bottom edge is seeded from (world_x, world_y + 1) for the same reason. The two
  // squares afterwards continue the sequence unseeded.
  if (seeded) seed_for_cell(world_x, world_y);
  displace_vertical_edge(g, amplitude, 0, 0, 12);
  if (seeded) seed_for_cell(world_x + 1, world_y);
  displace_vertical_edge(g, amplitude, kSheetColumns, 0, 12);
  if (seeded) seed_for_cell(world_x, world_y);
  displace_horizontal_edge(g, amplitude, 0, 0, 24);
  if (seeded) seed_for_cell(world_x, world_y + 1);
  displace_horizontal_edge(g, amplitude, kSheetRows, 0, 24);
  // Two squares with half 12 cover columns 0..24 and 24..48.
  displace_square(g, 0, 0, 12, amplitude);
  displace_square(g, 24, 0, 12, amplitude);
}

void heights_to_terrain(SheetGrids& g, int rule) {
  using namespace world_tables;
  for (int y = 0; y < kSheetRows; ++y) {
    for (int x = 0; x < kSheetColumns; ++x) {
      const int height = g.height[x][y];
      // Height rule: the first pair whose threshold exceeds the height gives the land class, and
      // the mountain class applies when none does. Note that terrain is indexed [y][x] while
      // height is [x][y].
      if (rule < kFeatureRule) {
        const HeightRule& r = kHeightRules[size_t(rule)];
        int land_class = kMountainClass;
        for (int i = 0; i < r.count; ++i) {
          if (r.pairs[size_t(i)].threshold > height) {
            land_class = r.pairs[size_t(i)].land_class;
            break;
          }
        }
        g.terrain[y][x] = kLandClasses[size_t(land_class)].terrain;
      } else {
        // Feature: the first pair whose threshold is above the height sets the cell; a height at
        // or past every threshold leaves the cell's terrain as it was.
        for (const ClassThreshold& pair : kFeatures[size_t(rule - kFeatureRule)]) {
          if (height < pair.threshold) {
            g.terrain[y][x] = kLandClasses[pair.land_class].terrain;
            break;
          }
        }
      }
    }
  }
}

void add_sheet_feature(SheetGrids& g, int feature) {
  // Clears every point to unset, so build_sheet_heights draws all of them except those set below.
  std::memset(g.height, 0, sizeof g.height);
  const int rim[8][2] = {{0, 0}, {48, 0}, {0, 24}, {48, 24}, {24, 0}, {48, 12}, {24, 24}, {0, 12}};
  for (const auto& point : rim) g.height[point[0]][point[1]] = kFeatureRim;
  const int depth = rnd(32);
  const int row = rnd(3);
  const int column = rnd(7);
  // The low point sits on a 7 × 3 lattice: for example, column draw 2 and row draw 1 give point
  // (18, 12). The + 1 keeps it above 0, which would read as unset.
  g.height[6 + 6 * column][6 + 6 * row] = uint8_t(depth + 1);
  // Built unseeded with amplitude 64 on this fresh grid, so the sheet's own height grid is not
  // used.
  build_sheet_heights(g, false, 0, 0, kFeatureAmplitude);
  heights_to_terrain(g, kFeatureRule + feature);
}

}  // namespace ndv
