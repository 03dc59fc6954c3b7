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
    case 246: case 247: return 1;
    case 18: return 2;
    case 233: case 236: return 3;
    case 127: return 7;
    case 94: return 8;
    case 237: return 14;
    case 16: return 15;
    case 15: return 10;
    case 46: case 239: case 251: return 6;
    default: return 2;
  }
}

void draw_minimap(const std::string& sheet_path, int source, int x_offset, int y_offset) {
  const WorldGeneration& w = world_generation;
  char column = w.sheet_column, row = w.sheet_row;
  if (sheet_path.size() >= 6) {
    column = sheet_path[sheet_path.size() - 6];
    row = sheet_path[sheet_path.size() - 5];
  }
  const int column_index = column - 'A', row_index = row - 'A';
  for (int y = 0; y < kSheetRows; ++y) {
    for (int x = 0; x < kSheetColumns; ++x) {
      const int terrain = source == 2 ? w.group_area[y_offset + y][x_offset + x] : w.grids.terrain[y][x];
      put_pixel(int(39 * column_index + 11 + 0.82 * x), 24 * row_index + 31 + y, minimap_colour(terrain));
    }
  }
}

void show_world_creation_screen() {
  fade_out();
  clear_screen();
  load_game_palette();
  blank_palette();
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
  const int x0 = 39 * (column - 'A') + 4;
  const int y0 = 24 * (row - 'A') + 20;
  set_colour(0);
  draw_rect(x0, y0, x0 + 39, y0 + 24);
  out_text(x0 + 2, y0 + 10, "START", kTextYellowOutlined);
}

}  // namespace ndv
