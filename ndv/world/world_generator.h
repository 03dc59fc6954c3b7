// The random world: 20 × 20 wilderness sheets cut out of the country map, with
// lakes, bogs, fells, caves, villages with their roads and fields, a region
// name for every sheet, the start sheet and the free scenario beside them.
#pragma once
#include <string>

#include "ndv/world/country_map.h"
#include "ndv/world/sheet_heights.h"
#include "ndv/world/world_generation.h"

namespace ndv {

constexpr int kWorldSheets = 20;  // columns and rows of sheets, 'A'..'T'
constexpr int kBlockSheets = 4;   // a block of the world is 4 × 4 sheets
constexpr int kBlocks = 5;

// One point of a block's parameter grid.
struct BlockPoint {
  uint8_t height = 0;
  uint8_t roughness = 0;
  uint8_t land_kind = 0;
};
using BlockParameters = BlockPoint[kBlocks][kBlocks];  // [x][y]


// Builds the whole world into the generator directory; false (with
// world_generation.error) when the country map is missing or damaged.
bool generate_world();

// The parameter grid of block (i, j) whose corners are the country cells
// (column, row) to (column + 1, row + 1); block_x, block_y are its world
// coordinates (those of its top-left sheet).
void make_block_parameters(const CountryMap& country, int column, int row, int block_x, int block_y,
                           BlockParameters& points);
// The heights of sheet (sx, sy) of a block, seeded by its world coordinates.
void make_sheet_heights(const BlockParameters& points, int sx, int sy, int world_x, int world_y,
                        SheetGrids& grids);

// Sets the current sheet letters, path and key from world coordinates.
void sheet_file_names(int column, int row);

}  // namespace ndv
