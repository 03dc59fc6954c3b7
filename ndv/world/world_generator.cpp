/*
 * Builds a random world of 5 × 5 blocks, each 4 × 4 sheets, out of the country map and writes it
 * as sheet files. For each block generate_world makes a 5 × 5 parameter grid from four country
 * cells, turns each cell between grid points into a sheet's heights, terrain, features and cave,
 * then lays villages over the block's four 2 × 2 groups, and only after that writes the block's
 * sheets, so villages can cross sheet borders. Every step shares world_generation:
 * sheet_file_names must set the current sheet's letters, path and key before a sheet is made,
 * drawn or written. Region names are gathered per sheet and written after all blocks, with the
 * start map and the free scenario.
 */
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_generator.h"

#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/world/region_names.h"
#include "ndv/world/world_generator_tables.h"
#include "ndv/world/world_overview.h"
#include "ndv/world/world_villages.h"
#include "platform/pc.h"

namespace ndv {


namespace {

constexpr const char* kCountryMapFile = "allmap.dat";
constexpr const char* kFreeScenarioFile = "RNDCAMP.0";
constexpr int kStartWaterLimit = 500;

// The 16 sheets of the block being made, kept until its villages are in.
struct BlockSheets {
  // Indexed sheet first as [sx][sy], then cell as [y][x], the layout of
  // world_generation.grids.terrain that is copied into it.
  uint8_t terrain[kBlockSheets][kBlockSheets][kSheetRows][kSheetColumns];  // [sx][sy][y][x]
};

// Sets point m between a and b: the mean height, floored at 1 so no point sinks to 0, the mean
// roughness, and the land kind of one end chosen by rnd(10) < 5.
void blend(BlockParameters& p, int px, int py, int qx, int qy, int mx, int my) {
  BlockPoint& m = p[mx][my];
  const BlockPoint& a = p[px][py];
  const BlockPoint& b = p[qx][qy];
  int height = (a.height + b.height) / 2;
  m.height = uint8_t(height < 1 ? 1 : height);
  m.roughness = uint8_t((a.roughness + b.roughness) / 2);
  m.land_kind = rnd(10) < 5 ? b.land_kind : a.land_kind;
}

// Fills the square from (x, y) to (x + 2s, y + 2s): the four edge midpoints, then the centre from
// the left and right midpoints, which must already be set. It then recurses on the four quarters
// at half the step; called with s = 2 on the 5 × 5 grid, the s = 1 calls reach every remaining
// point and stop there.
void subdivide(BlockParameters& p, int x, int y, int s) {
  blend(p, x, y, x + 2 * s, y, x + s, y);
  blend(p, x, y + 2 * s, x + 2 * s, y + 2 * s, x + s, y + 2 * s);
  blend(p, x, y, x, y + 2 * s, x, y + s);
  blend(p, x + 2 * s, y, x + 2 * s, y + 2 * s, x + 2 * s, y + s);
  blend(p, x, y + s, x + 2 * s, y + s, x + s, y + s);
  if (s >= 2) {
    subdivide(p, x, y, s / 2);
    subdivide(p, x + s, y, s / 2);
    subdivide(p, x, y + s, s / 2);
    subdivide(p, x + s, y + s, s / 2);
  }
}

// Shifts the height by rnd(2 × roughness) − roughness and clamps it to 1..255, so rougher points
// wander further.
void jitter(BlockPoint& point) {
  int height = point.height + rnd(2 * point.roughness) - point.roughness;
  point.height = uint8_t(height < 1 ? 1 : height > 255 ? 255 : height);
}

// Ridges where the land changes and along the block's edges.
void raise(BlockPoint& point) {
  int height = point.height;
  if (height < 50) height += 100;
  if (height < 100) height += 60;
  point.height = uint8_t(height > 255 ? 255 : height);
}

// Raises the neighbour (nx, ny), not (x, y), when the two land kinds differ.
void raise_if_other_kind(BlockParameters& p, int x, int y, int nx, int ny) {
  if (p[nx][ny].land_kind != p[x][y].land_kind) raise(p[nx][ny]);
}

std::string sheet_name(char column, char row) {
  return std::string("NDV") + column + row;
}

// The sheet is done: caves in its mountains, its region name, and whether the
// player may start on it. The file itself is written with its block.
void finish_sheet(std::vector<std::pair<std::string, std::string>>& names) {
  WorldGeneration& w = world_generation;
  const std::string name = sheet_name(w.sheet_column, w.sheet_row);
  int water = 0;
  for (auto& row : w.grids.terrain) {
    for (uint8_t& cell : row) {
      // Each mountain cell becomes a cave when rnd(100) == 50, but last_cave_sheet lets only the
      // first such cell of a sheet turn.
      if (cell == terrain_byte::kMountains && rnd(100) == 50 && w.last_cave_sheet != name) {
        cell = terrain_byte::kCave;
        w.last_cave_sheet = name;
        ++w.cave_count;
      }
      if (cell == terrain_byte::kWater) ++water;
    }
  }
  // The key is the sheet's "NDVxy.NFO" set by sheet_file_names, paired with a new region name.
  names.emplace_back(w.sheet_key, make_region_name());
  // Of the sheets in columns and rows H..K with fewer than kStartWaterLimit water cells, the last
  // one made wins, since each overwrites the start; with none, the 'K', 'K' set by generate_world
  // stays.
  if (w.sheet_column >= 'H' && w.sheet_column <= 'K' && w.sheet_row >= 'H' && w.sheet_row <= 'K' &&
      water < kStartWaterLimit) {
    w.start_column = w.sheet_column;
    w.start_row = w.sheet_row;
  }
  // Source 1 draws grids.terrain at the current sheet's letters, before any village is added.
  draw_minimap("", 1, 0, 0);
}

// Writes the "WILDERNESS!" line, then each row as a space, its terrain bytes and a newline. Once
// opened the file is always closed, and false comes back on a short write, a stream error or a
// failed close.
bool write_sheet_file(const std::string& path, const uint8_t (&terrain)[kSheetRows][kSheetColumns]) {
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "w");
  if (!file) return false;
  write_text_line(file, "WILDERNESS!");
  bool written = true;
  for (const auto& row : terrain) {
    char line[kSheetColumns + 2];
    line[0] = ' ';
    std::memcpy(line + 1, row, kSheetColumns);
    line[kSheetColumns + 1] = '\n';
    written = written && pc::dos_fwrite(line, 1, sizeof line, file) == sizeof line;
  }
  written = written && pc::dos_ferror(file) == 0;
  return pc::dos_fclose(file) == 0 && written;
}

void make_sheet(const BlockParameters& points, int i, int j, int sx, int sy, BlockSheets& block,
                std::vector<std::pair<std::string, std::string>>& names) {
  WorldGeneration& w = world_generation;
  // Sheets are counted from country column 0; sheet_file_names maps them back to letters, e.g.
  // block i = 2 with sx = 3 gives column 'A' + 11 = 'L'.
  const int world_x = kBlockSheets * (w.origin_column + i) + sx;
  const int world_y = kBlockSheets * (w.origin_row + j) + sy;
  // Must come first: finish_sheet and draw_minimap read the letters and key it sets.
  sheet_file_names(world_x, world_y);
  make_sheet_heights(points, sx, sy, world_x, world_y, w.grids);
  // The land kind, and with it the height rule and feature limits, comes from the sheet's top-left
  // grid point alone.
  const world_tables::LandKind& kind = world_tables::kLandKinds[points[sx][sy].land_kind];
  heights_to_terrain(w.grids, kind.height_rule);
  for (int feature = 0; feature < 5; ++feature) {
    // Each of the five features is laid rnd(its limit) times.
    for (int n = rnd(kind.feature_limit[size_t(feature)]); n > 0; --n) add_sheet_feature(w.grids, feature);
  }
  finish_sheet(names);
  // The finished terrain, cave included, is kept in the block, since grids is overwritten by the
  // next sheet.
  std::memcpy(block.terrain[sx][sy], w.grids.terrain, sizeof w.grids.terrain);
}

// The villages of a block: one in the middle quarter of each 2 × 2 group,
// its roads running outwards.
void place_block_villages(int i, int j, BlockSheets& block) {
  // first_sx, first_sy: the group's top-left sheet in the block; quarter_x, quarter_y: which of
  // its sheets gets the village; dx, dy: the road's heading.
  struct Group {
    int first_sx, first_sy;
    int quarter_x, quarter_y;
    int dx, dy;
  };
  // Each group's village quarter is the sheet touching the block's centre, and its heading points
  // away from that centre: the top-left group uses its bottom-right sheet and heads up and left.
  constexpr Group kGroups[4] = {
      {0, 0, 1, 1, -1, -1}, {2, 0, 0, 1, 1, -1}, {0, 2, 1, 0, -1, 1}, {2, 2, 0, 0, 1, 1}};
  WorldGeneration& w = world_generation;
  for (const Group& g : kGroups) {
    for (int q = 0; q < 4; ++q) {
      const int qx = q % 2, qy = q / 2;
      for (int y = 0; y < kSheetRows; ++y) {
        // Sheet (qx, qy) of the group goes to cell offset (qx × kSheetColumns, qy × kSheetRows),
        // so a village and its road can spill over sheet borders.
        std::memcpy(&w.group_area[qy * kSheetRows + y][qx * kSheetColumns],
                    block.terrain[g.first_sx + qx][g.first_sy + qy][y], kSheetColumns);
      }
    }
    if (place_village(w.group_area, g.quarter_x, g.quarter_y, g.dx, g.dy)) ++w.village_count;
    // The area is copied back whether or not a village was placed; each sheet is then redrawn from
    // group_area, with sheet_file_names setting its letters for draw_minimap.
    for (int q = 0; q < 4; ++q) {
      const int qx = q % 2, qy = q / 2;
      for (int y = 0; y < kSheetRows; ++y) {
        std::memcpy(block.terrain[g.first_sx + qx][g.first_sy + qy][y],
                    &w.group_area[qy * kSheetRows + y][qx * kSheetColumns], kSheetColumns);
      }
      sheet_file_names(kBlockSheets * (w.origin_column + i) + g.first_sx + qx,
                       kBlockSheets * (w.origin_row + j) + g.first_sy + qy);
      draw_minimap("", 2, qx * kSheetColumns, qy * kSheetRows);
    }
  }
}

// False when a sheet could not be written whole.
bool write_block(int i, int j, const BlockSheets& block) {
  WorldGeneration& w = world_generation;
  bool written = true;
  for (int sx = 0; sx < kBlockSheets; ++sx) {
    for (int sy = 0; sy < kBlockSheets; ++sy) {
      sheet_file_names(kBlockSheets * (w.origin_column + i) + sx, kBlockSheets * (w.origin_row + j) + sy);
      // The write stands before && so one failed sheet does not stop the rest being written.
      written = write_sheet_file(w.sheet_path, block.terrain[sx][sy]) && written;
    }
  }
  return written;
}

// Writes the start sheet's name, e.g. "NDVKK", and then "\n\r" to STARTMAP in the generator
// directory.
bool write_start_map() {
  WorldGeneration& w = world_generation;
  pc::DosFile* file = pc::dos_fopen((w.directory + "\\STARTMAP").c_str(), "w");
  if (!file) return false;
  pc::dos_fprintf(file, "%s\n\r", sheet_name(w.start_column, w.start_row).c_str());
  const bool written = pc::dos_ferror(file) == 0;
  return pc::dos_fclose(file) == 0 && written;
}

}  // namespace

// Takes world coordinates and makes letters relative to the block origin: column 4 × origin_column
// + 5 gives 'F'. The path lies in the generator directory; the key is the bare file name.
void sheet_file_names(int column, int row) {
  WorldGeneration& w = world_generation;
  w.sheet_column = char('A' + column - kBlockSheets * w.origin_column);
  w.sheet_row = char('A' + row - kBlockSheets * w.origin_row);
  w.sheet_path = w.directory + "\\" + sheet_name(w.sheet_column, w.sheet_row) + ".MAP";
  w.sheet_key = sheet_name(w.sheet_column, w.sheet_row) + ".NFO";
}

void make_block_parameters(const CountryMap& country, int column, int row, int block_x, int block_y,
                           BlockParameters& p) {
  std::memset(p, 0, sizeof(BlockParameters));
  // Each row: grid x, grid y, then the country cell's offset from (column, row); points 0 and 4 on
  // each axis are the corners.
  const int corners[4][4] = {{0, 0, 0, 0}, {4, 0, 1, 0}, {0, 4, 0, 1}, {4, 4, 1, 1}};
  for (const auto& c : corners) {
    CountryCell cell = country.cell(column + c[2], row + c[3]);
    p[c[0]][c[1]] = BlockPoint{cell.height, cell.roughness, cell.land_kind};
  }
  subdivide(p, 0, 0, 2);
  // The outer edges are jittered and raised under seeds from world coordinates: the bottom edge's
  // (block_x, block_y + 4) and the right edge's (block_x + 4, block_y) are the top-left corners of
  // the blocks below and to the right, whose top and left edges use those same seeds.
  seed_for_cell(block_x, block_y);
  for (int i = 1; i <= 3; ++i) jitter(p[i][0]), raise(p[i][0]);
  seed_for_cell(block_x, block_y + 4);
  for (int i = 1; i <= 3; ++i) jitter(p[i][4]), raise(p[i][4]);
  seed_for_cell(block_x, block_y);
  for (int i = 1; i <= 3; ++i) jitter(p[0][i]), raise(p[0][i]);
  seed_for_cell(block_x + 4, block_y);
  for (int i = 1; i <= 3; ++i) jitter(p[4][i]), raise(p[4][i]);
  // Interior points are jittered only, neither reseeded nor raised.
  for (int i = 1; i <= 3; ++i) {
    jitter(p[i][1]);
    jitter(p[i][2]);
    jitter(p[i][3]);
  }
  // For each cell of the 4 × 4, the right, lower and lower-right neighbours are raised where their
  // land kind differs, putting ridges between kinds.
  for (int y = 0; y <= 3; ++y) {
    for (int x = 0; x <= 3; ++x) {
      raise_if_other_kind(p, x, y, x + 1, y);
      raise_if_other_kind(p, x, y, x, y + 1);
      raise_if_other_kind(p, x, y, x + 1, y + 1);
    }
  }
}

// The height grid is indexed [x][y], with kSheetColumns and kSheetRows as its far corners; only
// those four corners, from the grid points round sheet (sx, sy), are set before
// build_sheet_heights is called with the top-left point's roughness.
void make_sheet_heights(const BlockParameters& p, int sx, int sy, int world_x, int world_y, SheetGrids& g) {
  std::memset(&g, 0, sizeof g);
  g.height[0][0] = p[sx][sy].height;
  g.height[kSheetColumns][0] = p[sx + 1][sy].height;
  g.height[0][kSheetRows] = p[sx][sy + 1].height;
  g.height[kSheetColumns][kSheetRows] = p[sx + 1][sy + 1].height;
  build_sheet_heights(g, true, world_x, world_y, p[sx][sy].roughness);
}

// Counters, start sheet and error are reset first; a failed country map load returns false before
// anything is shown or written.
bool generate_world() {
  WorldGeneration& w = world_generation;
  w.start_column = w.start_row = 'K';
  w.village_count = w.cave_count = 0;
  w.error.clear();
  CountryMap country;
  if (!load_country_map(kCountryMapFile, &country, &w.error)) return false;
  // Set once the country map has loaded, before any file is written.
  world_menu.world_state = 1;
  delete_globnfo(w.directory);
  show_world_creation_screen();

  // The origin is country column 88 + rnd(32) and row 80 + rnd(32); block (i, j) takes its corners
  // from country cells (origin + i, origin + j) on.
  w.origin_column = 88 + rnd(32);
  w.origin_row = 80 + rnd(32);
  std::vector<std::pair<std::string, std::string>> names;
  names.reserve(kWorldSheets * kWorldSheets);
  BlockSheets block{};
  int blocks_done = 0;
  bool written = true;
  for (int i = 0; i < kBlocks; ++i) {
    for (int j = 0; j < kBlocks; ++j) {
      // Shown before each block, so the 4 % per block reaches 100 % only as the 25th block starts.
      show_world_progress(++blocks_done, w.village_count, w.cave_count);
      BlockParameters points;
      make_block_parameters(country, w.origin_column + i, w.origin_row + j, kBlockSheets * (w.origin_column + i),
                            kBlockSheets * (w.origin_row + j), points);
      for (int sx = 0; sx < kBlockSheets; ++sx) {
        for (int sy = 0; sy < kBlockSheets; ++sy) make_sheet(points, i, j, sx, sy, block, names);
      }
      place_block_villages(i, j, block);
      // The write comes first in each && so a failure never skips the writes after it; written
      // only remembers it.
      written = write_block(i, j, block) && written;
    }
  }
  // The last screen counts what the last block made, too.
  show_world_progress(blocks_done, w.village_count, w.cave_count);
  written = write_map_descriptions(w.directory, names) && written;
  // Only a notice: the world is still finished and written.
  if (w.village_count == 0 || w.cave_count == 0) show_poor_world_notice();
  mark_start_sheet(w.start_column, w.start_row);
  written = write_start_map() && written;
  // The free scenario is copied from the working directory; any result other than kCopied counts
  // as a failure.
  written = pc::dos_copy_file(kFreeScenarioFile, (w.directory + "\\" + kFreeScenarioFile).c_str()) == pc::FileCopy::kCopied && written;
  // A world with a file missing or cut short is no world to enter.
  if (!written) w.error = "The world could not be written whole: the disk may be full.";
  return written;
}

}  // namespace ndv
