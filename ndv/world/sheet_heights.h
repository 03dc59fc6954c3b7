// Heights of one world sheet by midpoint displacement, and the terrain they
// give: a height grid of 49 × 25 points whose point (x, y) is the height of
// cell (x, y), the edges seeded by the sheets' world coordinates so that two
// neighbours draw the same numbers for the edge they share.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int kSheetColumns = 48;
constexpr int kSheetRows = 24;

struct SheetGrids {
  uint8_t height[kSheetColumns + 1][kSheetRows + 1];  // [x][y], 0 = not set yet
  uint8_t terrain[kSheetRows][kSheetColumns];          // [y][x]
};

// The random generator seeded for a cell of the world: (x & 255) * 256 + (y & 255).
void seed_for_cell(int x, int y);

// Fills the unset points of the grid: its four edges (seeded from the sheet's
// world coordinates when `seeded`), then the two squares. Amplitude a.
void build_sheet_heights(SheetGrids& grids, bool seeded, int world_x, int world_y, int amplitude);

// Rule 0..3: every cell takes the class of its height. Rule 128 + f: the cells
// the feature pattern f covers take its class; the rest keep their terrain.
void heights_to_terrain(SheetGrids& grids, int rule);

// Lays feature f (0..4) over the sheet's terrain round a random low point.
void add_sheet_feature(SheetGrids& grids, int feature);

}  // namespace ndv
