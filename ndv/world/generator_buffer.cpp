/*
 * Holds the one shared buffer that the place builders draw a local map into, with cell access
 * checked against the buffer's bounds. init_gen_buffer runs before a build: it resets the thing
 * list, the template and the last placement, and lays solid rock inside a border. Builders then
 * mark cells through set_gen_cell. open_floor or finish_gen_map turn the marks into ground, and
 * finish_gen_map redraws the border afterwards.
 */
#include "ndv/world/generator_buffer.h"
#include "ndv/world/terrain_types.h"

#include <cstring>

namespace ndv {

LocalAreaGeneration local_area_generation;

namespace {

// Column 0 holds each row's blank, so it is outside here and can't be read or overwritten through
// gen_cell or set_gen_cell.
bool inside(int x, int y) { return x >= 1 && x <= kMapColumns && y >= 0 && y < kGenBufferRows; }

// Used for the top and bottom rows: every column becomes border, not only the two ends.
void border_row(int y) {
  LocalAreaGeneration& g = local_area_generation;
  g.cells[y][0] = ' ';
  std::memset(&g.cells[y][1], kGenBorder, kMapColumns);
}

}  // namespace

uint8_t gen_cell(int x, int y) { return inside(x, y) ? local_area_generation.cells[y][x] : 0; }

void set_gen_cell(int x, int y, int glyph) {
  if (inside(x, y)) local_area_generation.cells[y][x] = uint8_t(glyph);
}

void init_gen_buffer() {
  LocalAreaGeneration& g = local_area_generation;
  g.things = ThingList{};
  g.current_template = PlaceTemplate{};
  g.last_x = g.last_y = g.last_rows = g.last_width = 0;
  g.related = false;
  // Zeroing first leaves rows 0 and 24 as zero bytes.
  std::memset(g.cells, 0, sizeof g.cells);
  for (int y = 1; y <= kMapRows; ++y) {
    g.cells[y][0] = ' ';
    g.cells[y][1] = kGenBorder;
    // This fills columns 2 to kMapColumns - 1, which is kMapColumns - 2 bytes between the two
    // border cells.
    std::memset(&g.cells[y][2], kGenSolid, kMapColumns - 2);
    g.cells[y][kMapColumns] = kGenBorder;
  }
  border_row(1);
  border_row(kMapRows);
}

void fill_gen_ground() {
  LocalAreaGeneration& g = local_area_generation;
  // Unlike the other passes, this one also covers row kMapRows + 1.
  for (int y = 1; y <= kMapRows + 1; ++y) {
    g.cells[y][0] = ' ';
    std::memset(&g.cells[y][1], terrain_byte::kGround, kMapColumns);
  }
}

void open_floor() {
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      uint8_t c = gen_cell(x, y);
      if (c == kGenSolid || c == kGenBorder || c == kGenFloor) set_gen_cell(x, y, terrain_byte::kGround);
    }
  }
}

void finish_gen_map() {
  for (int y = 1; y <= kMapRows; ++y) {
    for (int x = 1; x <= kMapColumns; ++x) {
      uint8_t c = gen_cell(x, y);
      if (c == kGenFloor || c == kGenTunnel) set_gen_cell(x, y, terrain_byte::kGround);
      // A solid cell to the left of a right half of hard rock, or to the right of a left half,
      // becomes ground, so no half-block of rock is left next to plain rock.
      if (c == kGenSolid && gen_cell(x + 1, y) == terrain_byte::kHardRockRightHalf)
        set_gen_cell(x, y, terrain_byte::kGround);
      if (c == terrain_byte::kHardRockLeftHalf && gen_cell(x + 1, y) == kGenSolid)
        set_gen_cell(x + 1, y, terrain_byte::kGround);
    }
  }
  // Smoothing can open the edge columns, so the border is drawn again afterwards.
  for (int y = 1; y <= kMapRows; ++y) {
    set_gen_cell(1, y, kGenBorder);
    set_gen_cell(kMapColumns, y, kGenBorder);
  }
  border_row(1);
  border_row(kMapRows);
}

}  // namespace ndv
