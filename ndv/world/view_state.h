// The view's values: what the player sees now, the sight lines' steps and
// lengths, daylight and his tile in the map view, and the game screen's redraw
// mode. The view's rules are in view.h; what only reads these includes this.
#pragma once
#include <cstdint>

#include "ndv/world/sight_line_bits.h"

namespace ndv {

// The lit grid: 55 rows of 89 cells, cell (x, y) at 89y + x; 1 = lit.
constexpr int kLitGridBytes = 55 * 89;

// The view's flags for one game.
struct ViewFlags {
  // While set the view is computed but not drawn (area changes, sleep,
  // unconsciousness).
  uint8_t view_drawing_held = 0;
};
extern ViewFlags view_flags;

// The view's run state: how far the player sees now and what is lit.
struct ViewState {
  // How far a sight line may reach: 10 world map, 15 local map, 20 interior.
  uint8_t maximum_radius = 10;
  // How many steps of a sight line daylight lets the player see.
  int32_t view_radius = 10;
  uint8_t lit_grid[kLitGridBytes] = {};
};
extern ViewState view_state;

// The sight lines as the game uses them: the steps unpacked from their bits
// and each line's length from "linedist.arr" and the maximum radius.
struct SightLines {
  uint8_t side_step[kSightLines][kSightLineSteps] = {};
  // side_moves_before[line][i]: the side steps among a line's first i steps
  // (i = 0..40); a line's steps repeat every 40.
  uint8_t side_moves_before[kSightLines][kSightLineSteps + 1] = {};
  uint8_t length[kSightLines] = {};
  bool lengths_loaded = false;
};
extern SightLines sight_lines;

// Daylight and the player's tile in the map view, set as each map is shown.
struct ViewPosition {
  // How far daylight reaches, 0.05..1.0; 1.0 at start. The sky picture reads it.
  float daylight_factor = 1.0f;
  // The player's tile in the map view (column 1..25, row 1..23).
  int view_player_column = 13;
  int view_player_row = 12;
};
extern ViewPosition view_position;

// Values of redraw_mode: how much redraw_game_screen draws.
constexpr int kRedrawAll = 0;            // everything, the map view from the current view
constexpr int kRedrawBlankView = 22;     // everything with the map view left black
constexpr int kRedrawMapSetUpOnly = 33;  // only the map view's set-up and the map

// The game screen's flags for one game, kept here where the map view's set-up
// reads them (the game screen itself is drawn by the shell).
struct GameScreenFlags {
  int redraw_mode = kRedrawAll;
};
extern GameScreenFlags game_screen_flags;

}  // namespace ndv
