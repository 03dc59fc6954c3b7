/*
 * Draws the world creation screens: every sheet as a small patch of palette-indexed pixels in a
 * grid of sheets, counters of progress, villages and caves, a notice for a poor world, and the
 * start sheet's frame. draw_minimap reads world_generation's terrain grid or group area and its
 * current sheet letters, so the generator must set those before each call.
 */
#include "ndv/world/terrain_types.h"
#include "ndv/world/world_overview.h"

#include <cstdio>

#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/widgets.h"
#include "ndv/world/world_generation.h"

namespace ndv {

namespace {


}  // namespace

int minimap_colour(int terrain) {
  switch (terrain) {
    // Terrain not listed draws as 2, the same as a cave.
    case terrain_byte::kIce: case terrain_byte::kWater: return 1;
    case terrain_byte::kCave: return 2;
    case terrain_byte::kOpenBog: case terrain_byte::kPineSwamp: return 3;
    case terrain_byte::kFoothills: return 7;
    case terrain_byte::kMountains: return 8;
    case terrain_byte::kBushes: return 14;
    case terrain_byte::kBirch: return 15;
    case terrain_byte::kSpruce: return 10;
    case terrain_byte::kRoad: case terrain_byte::kVillage: case terrain_byte::kField: return 6;
    default: return 2;
  }
}

void draw_minimap(const std::string& sheet_path, int source, int x_offset, int y_offset) {
  const WorldGeneration& w = world_generation;
  char column = w.sheet_column, row = w.sheet_row;
  // A path ending "NDVAB.MAP" gives column 'A' (sixth from the end) and row 'B' (fifth); shorter
  // paths keep the current sheet.
  if (sheet_path.size() >= 6) {
    column = sheet_path[sheet_path.size() - 6];
    row = sheet_path[sheet_path.size() - 5];
  }
  const int column_index = column - 'A', row_index = row - 'A';
  for (int y = 0; y < kSheetRows; ++y) {
    for (int x = 0; x < kSheetColumns; ++x) {
      const int terrain = source == 2 ? w.group_area[y_offset + y][x_offset + x] : w.grids.terrain[y][x];
      // Each sheet gets a slot 39 pixels across and 24 down; x is scaled by 0.82 and truncated, so
      // neighbouring cells can share a pixel. Sheet 'C', 'B', cell (10, 5) lands on (97, 60).
      put_pixel(int(39 * column_index + 11 + 0.82 * x), 24 * row_index + 31 + y, minimap_colour(terrain));
    }
  }
}

void show_world_creation_screen() {
  fade_out();
  clear_screen();
  load_game_palette();
  blank_palette();
  // keep_palette is set only for this load and cleared at once; the blanked palette hides the
  // drawing until fade_in.
  pcx_flags.keep_palette = true;
  load_pcx("END1.PCX", 0, 10);
  pcx_flags.keep_palette = false;
  text_state.no_fill = true;
  draw_window(0, 0, 800, 520, "WORLD CREATION ");
  text_state.no_fill = false;
  draw_box(0, 520, 800, 600, kBoxBlue);
  fade_in();
  out_text(10, 525, "Generating random world ... ", kTextYellowOutlined);
}

void show_world_progress(int blocks_done, int villages, int caves) {
  char text[64];
  // Four percent a block: 25 blocks make 100 %.
  std::snprintf(text, sizeof text, "%d %% created", 4 * blocks_done);
  draw_field_text(10, 530, 180, text, kTextWhite);
  std::snprintf(text, sizeof text, "Number of villages: %d", villages);
  draw_field_text(250, 530, 190, text, kTextWhite);
  std::snprintf(text, sizeof text, "Number of caves: %d", caves);
  draw_field_text(600, 530, 180, text, kTextWhite);
}

void show_poor_world_notice() {
  draw_label_box(10, 10, 410, 130, "NOTICE!");
  out_text(20, 50, "It's good to have at least one village and", kTextYellowOutlined);
  out_text(20, 70, "one cave around but this random world doesn't", kTextYellowOutlined);
  out_text(20, 80, "fullfill that recommendation.", kTextYellowOutlined);
  out_text(20, 90, "If you are a rookie maybe you should try", kTextYellowOutlined);
  out_text(20, 100, "to randomize a new world.", kTextYellowOutlined);
}

void mark_start_sheet(char column, char row) {
  // The frame sits 7 pixels left of and 11 above the first pixel draw_minimap puts for that sheet,
  // at (39c + 11, 24r + 31).
  const int x0 = 39 * (column - 'A') + 4;
  const int y0 = 24 * (row - 'A') + 20;
  set_colour(0);
  draw_rect(x0, y0, x0 + 39, y0 + 24);
  out_text(x0 + 2, y0 + 10, "START", kTextYellowOutlined);
}

}  // namespace ndv
