/*
 * Works out and draws what the player sees on the world, local and interior map views, and runs
 * the prompts that pick a direction or a cell. setup_map_view sets the maximum radius for the
 * map's kind, loads sight-line lengths scaled to that radius, and then narrows the view radius by
 * daylight. update_view starts each turn's visible layer from the remembered one, lights cells,
 * casts sight lines through four octants around the heading, and then draws. init_sight_lines must
 * already have filled the side-step patterns that every cast walks. The prompts report their
 * answers through prompt_answers, with (0, 0) meaning cancelled.
 */
#include "ndv/world/view.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdio>
#include <string>

#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/player_position.h"
#include "ndv/base/setup_record.h"
#include "ndv/base/text_lines.h"
#include "ndv/creatures/creature.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/exit_game.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/prompts.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/status_panel.h"
#include "ndv/interface/widgets.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/terrain_types.h"
#include "ndv/world/view_layers.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv {

namespace {

constexpr int kPromptEnter = 13, kPromptEscape = 27;

// A view tile at (column, row) covers 18 by 20 pixels starting at (18·column − 3, 20·row + 5);
// column 1, row 1 spans x 15–32 and y 25–44. The outline is four nested rectangles: the two middle
// ones in colour 4 and the outer and inner ones in colour 0.
void outline_tile(int column, int row) {
  int a = 18 * column - 3, y = 20 * row + 5;
  set_colour(4);
  draw_rect(a + 1, y + 1, a + 16, y + 18);
  draw_rect(a + 2, y + 2, a + 15, y + 17);
  set_colour(0);
  draw_rect(a, y, a + 17, y + 19);
  draw_rect(a + 3, y + 3, a + 14, y + 16);
}


// Daylight by the clock hour, as single-precision constants.
constexpr float kDaylightByHour[24] = {0.05f, 0.1f, 0.2f,  0.3f,  0.45f, 0.65f, 0.8f, 0.9f,
                                       1.0f,  0.95f, 0.95f, 0.95f, 0.8f, 0.8f,  0.7f, 0.6f,
                                       0.5f,  0.4f,  0.3f,  0.2f,  0.1f, 0.05f, 0.05f, 0.05f};

}  // namespace

// side_moves_before is a running sum of side_step: entry s counts the side moves in steps 0 to
// s−1, so the steps 1, 0, 1 give 0, 1, 1, 2.
void init_sight_lines() {
  for (int line = 0; line < kSightLines; ++line) {
    sight_lines.side_moves_before[line][0] = 0;
    for (int step = 0; step < kSightLineSteps; ++step) {
      sight_lines.side_step[line][step] = uint8_t(sight_line_bit(line, step));
      sight_lines.side_moves_before[line][step + 1] =
          uint8_t(sight_lines.side_moves_before[line][step] + sight_lines.side_step[line][step]);
    }
  }
}

// Reloaded on each map setup, because the lengths scale with the maximum radius, which differs by
// map kind.
void load_sight_line_lengths(int maximum_radius) {
  const std::string path = game_path("linedist.arr");
  pc::DosFile* file = pc::dos_fopen(path.c_str(), "rt");
  if (file == nullptr) exit_game("The sight-line file linedist.arr is missing.");
  int count = 0;
  std::string line;
  while (count < kSightLines && read_text_line(file, 19, &line)) {
    float value = 0.0f;
    char rest = 0;
    // The check accepts a line only if it holds one number in (0, 1] and nothing after it.
    // Trailing text makes sscanf return 2, and NaN fails !(value > 0). Any bad line ends reading
    // early, and the short count then ends the game.
    if (std::sscanf(line.c_str(), "%f %c", &value, &rest) != 1 || !(value > 0.0f) || value > 1.0f)
      break;
    // The product of the single-precision value and the radius is exact in double.
    const double length = std::ceil(double(value) * double(maximum_radius - 1));
    // For example, a value of 0.5 with a maximum radius of 15 gives ceil(0.5 × 14) = 7 steps.
    sight_lines.length[count++] = uint8_t(length);
  }
  pc::dos_fclose(file);
  if (count < kSightLines)
    exit_game("The sight-line file linedist.arr is damaged: it needs 46 values from 0 to 1.");
  sight_lines.lengths_loaded = true;
}

// An hour outside 0–23 gets the darkest factor, 0.05. The season then adds to the factor or scales
// it, and the result is capped at 1. For example, a base of 0.8 plus 0.5 is 1.3, which becomes
// 1.0.
float daylight_for(int hour, int month) {
  float factor = hour >= 0 && hour < 24 ? kDaylightByHour[hour] : 0.05f;
  switch (season_of_month(month)) {
    case 1: factor = factor + 0.35f; break;
    case 2: factor = factor + 0.5f; break;
    case 3: factor = factor + 0.1f; break;
    // This product is taken in double and narrowed back to float, so 0.8 × 0.8 gives 0.64.
    case 4: factor = float(double(factor) * 0.8); break;
    default: break;
  }
  return factor > 1.0f ? 1.0f : factor;
}

// The first argument is unused; the month always comes from the player. Interior maps keep the
// radius that setup_map_view gave them.
void set_view_radius(int, int hour) {
  if (loaded_map.map_level != kWorldMapKind && loaded_map.map_level != kLocalMapKind) return;
  const float factor = daylight_for(hour, player.month);
  // The radius is rounded up and is at least 1. With a maximum of 15, a factor of 0.45 gives 7 and
  // a factor of 0.05 gives 1.
  int radius = int(std::ceil(double(view_state.maximum_radius) * double(factor)));
  view_state.view_radius = radius < 1 ? 1 : radius;
  view_position.daylight_factor = factor;
  draw_sky();
}

// A cell counts as in view only if it lies within the window of 12 columns and 11 rows around the
// player, is on the grid, and was reached by this turn's sight lines.
int cell_in_view(int x, int y) {
  if (x < player_position.player_x - 12 || x > player_position.player_x + 12 || y < player_position.player_y - 11 || y > player_position.player_y + 11) return 0;
  if (!on_grid(x, y)) return 0;
  return view_layers.visible_layer[y][2 * x + 1] != kNotSeenState ? 1 : 0;
}

// The lit grid holds 89 columns by 55 rows, row by row; any cell outside it reads as unlit.
int is_lit(int x, int y) {
  if (x < 0 || x > 88 || y < 0 || y > 54) return 0;
  return view_state.lit_grid[89 * y + x];
}

// Lights a square of side 2r+1 around (x, y), clipped to the lit grid.
void light_square(int x, int y, int r) {
  for (int cy = y - r; cy <= y + r; ++cy)
    for (int cx = x - r; cx <= x + r; ++cx)
      if (cx >= 0 && cx <= 88 && cy >= 0 && cy <= 54) view_state.lit_grid[89 * cy + cx] = 1;
}

// Each layer row interleaves bytes: the glyph is at 2x and the seen state at 2x+1. Cells off the
// grid read as a blank and as not seen.
int get_view_glyph(int x, int y) { return on_grid(x, y) ? view_layers.visible_layer[y][2 * x] : ' '; }
void set_view_glyph(int x, int y, int glyph) {
  if (on_grid(x, y)) view_layers.visible_layer[y][2 * x] = uint8_t(glyph);
}
int get_view_state(int x, int y) { return on_grid(x, y) ? view_layers.visible_layer[y][2 * x + 1] : kNotSeenState; }
void set_view_state(int x, int y, int state) {
  if (on_grid(x, y)) view_layers.visible_layer[y][2 * x + 1] = uint8_t(state);
}

// Walks outward from the player. i counts from 0 at the first cell beyond him, so the cell checked
// against the radius is i + 1 steps away.
void cast_sight_line(int line, int x_step, int y_step, int main_axis_x) {
  const uint8_t* side = sight_lines.side_step[line];
  const int length = sight_lines.length[line];
  const int radius = view_state.view_radius;
  int x = player_position.player_x, y = player_position.player_y;
  for (int i = 0;; ++i) {
    // The side-step pattern repeats every kSightLineSteps, so lines longer than the pattern keep
    // the same slope.
    const bool side_move = side[i % kSightLineSteps] != 0;
    if (main_axis_x) {
      x += x_step;
      if (side_move) y += y_step;
    } else {
      y += y_step;
      if (side_move) x += x_step;
    }
    if (!on_grid(x, y)) return;
    const int terrain = loaded_map.map_grid[y][x];
    // Beyond the daylight radius, only lit cells are revealed, while the line keeps going to its
    // full length.
    if (i < radius || is_lit(x, y)) {
      const uint8_t glyph = uint8_t(terrain_glyph(terrain));
      view_layers.visible_layer[y][2 * x] = glyph;
      view_layers.visible_layer[y][2 * x + 1] = kSeenState;
      // The remembered copy takes the glyph but the not-seen state, so the next update shows the
      // cell as memory until it is seen again.
      view_layers.remembered_layer[y][2 * x] = glyph;
      view_layers.remembered_layer[y][2 * x + 1] = kNotSeenState;
    }
    // A blocking cell is revealed before the line stops. Stopping at i ≥ length means length + 1
    // cells are examined.
    if (terrain_has_flag(terrain, kTerrainBlocksSight) || i >= length) return;
  }
}

void cast_sight_cone(int octant) {
  // The octant is wrapped into 0–7, so −2 becomes 6 and 9 becomes 1.
  const Octant& o = kOctants[((octant % 8) + 8) % 8];
  for (int line = 0; line < kSightLines; ++line) cast_sight_line(line, o.x_step, o.y_step, o.main_x);
}

void update_view() {
  // Row 0 is never copied. Every other row starts the turn as memory, so only what this turn's
  // lines reach is marked seen.
  for (int y = 1; y < kViewLayerRows; ++y)
    std::memcpy(view_layers.visible_layer[y], view_layers.remembered_layer[y], kViewLayerRowBytes);
  // The lit grid is cleared before light_area_map, so light from an earlier turn never carries
  // over.
  std::memset(view_state.lit_grid, 0, sizeof view_state.lit_grid);
  light_area_map();
  // Casts four cones, from two octants left of the heading to one right, with wrapping done inside
  // cast_sight_cone.
  for (int k : {player_position.player_heading - 2, player_position.player_heading - 1, player_position.player_heading, player_position.player_heading + 1})
    cast_sight_cone(k);
  set_view_state(player_position.player_x, player_position.player_y, kPlayerCellState);
  // With drawing held, the layers are still computed, but nothing is drawn and the player's cell
  // is not put into memory.
  if (view_flags.view_drawing_held) return;
  shade_by_distance();
  draw_view_window();
  draw_things();
  put_view_tile(view_position.view_player_column, view_position.view_player_row, player.posture == kPostureLying ? 63 : 64, kTileOverlay);
  // The terrain under the player is remembered after the player tile is drawn, so the cell shows
  // its ground once he leaves it.
  if (on_grid(player_position.player_x, player_position.player_y)) {
    view_layers.remembered_layer[player_position.player_y][2 * player_position.player_x] = uint8_t(terrain_glyph(get_terrain(player_position.player_x, player_position.player_y)));
    view_layers.remembered_layer[player_position.player_y][2 * player_position.player_x + 1] = kNotSeenState;
  }
  blit_map_view();
}

namespace {

// Text centred in the 480 pixels of the map information window.
int centred_x(const std::string& text) { return (480 - text_width(text.c_str())) / 2; }
// The widest line the window holds inside its frame: its 440 pixels less the
// frame and a margin of six on each side.
constexpr int kMapInformationLineWidth = 428;

}  // namespace

// The order here matters. maximum_radius must be set before load_sight_line_lengths scales the
// lines by it, and set_view_radius then replaces the full radius on world and local maps.
void setup_map_view(const std::string& map_name) {
  if (game_screen_flags.redraw_mode != kRedrawMapSetUpOnly) {
    load_pcx("GAMESCR.PCX", 0, 0);
    set_colour(0);
    draw_rect(14, 24, 465, 485);
  }
  player.in_wild = 1;
  std::string caption, scale_format;
  switch (loaded_map.map_level) {
    case kWorldMapKind:
      view_state.maximum_radius = 10;
      view_state.view_radius = 10;
      caption = " Wilderness Map ";
      scale_format = " Scale: %c = 100 meters ";
      break;
    case kLocalMapKind:
      view_state.maximum_radius = 15;
      view_state.view_radius = 15;
      caption = " Local Area ";
      scale_format = " Scale: %c = 3 meters ";
      break;
    default:
      view_state.maximum_radius = 20;
      // Interiors start with a view radius of 0, and set_view_radius leaves it there.
      view_state.view_radius = 0;
      player.in_wild = 0;
      caption = " Interior Area ";
      scale_format = " Scale: %c = 1 meter ";
      break;
  }
  char scale[40];
  std::snprintf(scale, sizeof scale, scale_format.c_str(), 177);
  const std::string title = caption + char(249) + scale;
  draw_map_information_window();
  out_text(centred_x(title), 522, title.c_str(), kTextWhiteOutlined);
  const std::string description = get_map_description(map_name, "REGION NAME");
  // When the quoted description is too wide after the label but fits on its own, it is drawn alone
  // and centred. Otherwise it is cut to the width that is left after the label and the two quotes.
  const std::string region_label = "Region: ";
  // A place within a place has a long description: when it does not fit
  // after the label and in its quotes, it takes the whole line without them,
  // so that it is shown whole. Only a world's own longer names are cut, so
  // that the line stays inside the window.
  if (text_width((region_label + "\"" + description + "\"").c_str()) > kMapInformationLineWidth &&
      text_width(description.c_str()) <= kMapInformationLineWidth) {
    out_text(centred_x(description), 509, description.c_str(), kTextYellowOutlined);
  } else {
    const std::string region =
        "\"" + fitted_text(description, kMapInformationLineWidth - text_width((region_label + "\"\"").c_str())) + "\"";
    const int x = centred_x(region_label + region);
    out_text(x, 509, region_label.c_str(), kTextLightGreyOutlined);
    out_text(x + text_width(region_label.c_str()), 509, region.c_str(), kTextYellowOutlined);
  }
  draw_date_time();
  forget_sky();
  // These keyword checks replace the map kind's in_wild value. The UNDERWORLD, CAMP and CAVE check
  // runs second, so a description holding both kinds of words ends up wild.
  if (description.find("VILLAGE") != std::string::npos ||
      description.find("SETTLEMENT") != std::string::npos)
    player.in_wild = 0;
  if (description.find("UNDERWORLD") != std::string::npos || description.find("CAMP") != std::string::npos ||
      description.find("CAVE") != std::string::npos)
    player.in_wild = 1;
  // The file is reread here so the line lengths match this map kind's maximum radius.
  load_sight_line_lengths(view_state.maximum_radius);
  set_view_radius(player.month, player.hour);
  rain_report();
  draw_sky();
}

// Returns the terrain at the chosen neighbouring cell and sets it as the target. Escape returns 0
// and sets the target to (0, 0).
int choose_direction(std::string_view prompt) {
  save_screen_and_palette();
  set_text_background(0);
  // The box and its lines end above the game screen's key buttons below it.
  draw_label_box(595, 190, 795, 312, "Choose Direction");
  int heading = player_position.player_heading;
  // The heading is swapped for the choosing marker only while draw_heading runs, then put back.
  player_position.player_heading = kChoosingHeading;
  draw_heading();
  player_position.player_heading = heading;
  draw_button_row(600, 210, "<7>*<\x18>*<9>*");
  draw_button_row(600, 240, "<\x1b>* *<\x1a>*");
  draw_button_row(600, 260, "<1>*<\x19>*<3>*");
  out_text(675, 215, "Cursor keys", kTextUiBlack);
  out_text(675, 225, "to select", kTextUiBlack);
  draw_key_button(675, 260, "ESC.to cancel");
  out_text(600, 282, "Use these keys to select", kTextYellowOutlined);
  out_text(600, 293, std::string(prompt).c_str(), kTextYellowOutlined);
  int key = 0, direction = -1;
  // Keys that give no direction are ignored, so only a direction key or Escape ends the loop.
  while (direction < 0 && key != kPromptEscape) {
    key = get_key();
    direction = direction_of_key(key);
  }
  restore_screen_copy(1);
  if (direction < 0) {
    prompt_answers.target_x = prompt_answers.target_y = 0;
    return 0;
  }
  // The target is one step from the player along the chosen direction, even if that cell is off
  // the map.
  prompt_answers.target_x = player_position.player_x + heading_dx(direction);
  prompt_answers.target_y = player_position.player_y + heading_dy(direction);
  return get_terrain(prompt_answers.target_x, prompt_answers.target_y);
}

// Leaves the picked cell in prompt_answers in map coordinates, or (0, 0) if Escape is pressed.
void choose_map_cell() {
  print_note("*XA");
  // The cursor moves in view tiles and starts on the player's tile.
  int column = view_position.view_player_column, row = view_position.view_player_row;
  for (;;) {
    outline_tile(column, row);
    int key = get_key();
    // Redrawing the map view wipes the previous outline before the cursor moves.
    blit_map_view();
    switch (key) {
      case kKeyHome: --column, --row; break;
      case kKeyUp: --row; break;
      case kKeyPgUp: ++column, --row; break;
      case kKeyLeft: --column; break;
      case kKeyRight: ++column; break;
      case kKeyEnd: --column, ++row; break;
      case kKeyDown: ++row; break;
      case kKeyPgDn: ++column, ++row; break;
      case kPromptEscape:
        prompt_answers.target_x = prompt_answers.target_y = 0;
        return;
      case kPromptEnter: {
        // The cursor is turned into map coordinates by its offset from the player's tile; two
        // columns right of him gives player_x + 2.
        int x = player_position.player_x + column - view_position.view_player_column, y = player_position.player_y + row - view_position.view_player_row;
        if (cell_in_view(x, y)) {
          prompt_answers.target_x = x;
          prompt_answers.target_y = y;
          return;
        }
        // A cell that is not in view is refused with a note, and the cursor returns to the player.
        print_note("*XB");
        column = view_position.view_player_column;
        row = view_position.view_player_row;
        break;
      }
      default: break;
    }
    // The cursor is kept inside the view, from tile 1 to the last column and row.
    column = std::clamp(column, 1, int(kViewTileColumns));
    row = std::clamp(row, 1, int(kViewTileRows));
  }
}

// Does nothing until video is set up. Maps other than world or local maps are painted as indoors.
void draw_sky() {
  if (!video.initialised) return;
  SkyState s = sky_state(player.hour, player.month, view_position.daylight_factor, weather.cloudiness);
  s.indoors = loaded_map.map_level != kWorldMapKind && loaded_map.map_level != kLocalMapKind;
  paint_sky(s, weather.cloudiness, terrain_glyph(terrain_byte::kGround));
}

}  // namespace ndv
