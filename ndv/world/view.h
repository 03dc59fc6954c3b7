// What the player sees: the sight lines that fan out ahead of him, the view
// radius by daylight, the cells lit by fires and lights, and the drawing of the
// map window with its things and creatures. The view is computed, not stored:
// update_view rebuilds it from the remembered layer after every step, command
// and timed minute.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "ndv/world/view_state.h"

namespace ndv {

// Recomputes the view radius for the hour (the first argument is not used);
// only on the world map and local maps.
void set_view_radius(int month, int hour);
// The daylight factor of an hour and month, as set_view_radius stores it.
float daylight_for(int hour, int month);
// 1 when view cell (x, y) lies inside the window round the player (columns
// player_position.player_x - 12 .. + 12, rows player_position.player_y - 11 .. + 11) and is seen now.
int cell_in_view(int x, int y);
// Prepares the map window and its captions for the current loaded_map.map_level.
void setup_map_view(const std::string& map_name);
// Unpacks the step bits of the sight lines.
void init_sight_lines();
// Reads the 46 line values of "linedist.arr" in the game directory and makes
// the lines' lengths for the maximum radius. A missing or short file ends the
// game with a message naming it: the view cannot work without its lines.
void load_sight_line_lengths(int maximum_radius);
// Recomputes the view and, unless view_drawing_held is set, draws it.
void update_view();

// The steps of update_view.
void light_area_map();
int32_t burn_light(int32_t object_id);
void cast_sight_cone(int octant);
void cast_sight_line(int line, int x_step, int y_step, int main_axis_x);
void shade_by_distance();
void draw_view_window();
void draw_view_cell(int column, int row, int glyph, int code);
void draw_things();

int is_lit(int x, int y);
// Lights the (2r + 1) x (2r + 1) square round (x, y); cells off the grid are
// ignored.
void light_square(int x, int y, int r);

// One cell of the visible layer.
int get_view_glyph(int x, int y);
void set_view_glyph(int x, int y, int glyph);
int get_view_state(int x, int y);
void set_view_state(int x, int y, int state);

// States of a cell of the view layers beyond "not seen" (':').
constexpr uint8_t kSeenState = 'C';
constexpr uint8_t kShadedState = 150;  // 150..153, 153 darkest
constexpr uint8_t kPlayerCellState = 14;
constexpr uint8_t kThingDrawnState = '!';
constexpr uint8_t kCreatureDrawnState = '&';

// The prompts that choose a cell of the map (Escape leaves the target (0, 0)).
// A direction by the keypad or the cursor keys; the neighbouring cell goes to
// prompt_answers.target_x, prompt_answers.target_y and its terrain character is returned.
int choose_direction(std::string_view prompt);
// A cell of the map view picked with a cursor; only a cell in view is taken.
void choose_map_cell();

// The sky window of the status panel: sun, moon, clouds and the daylight of
// the hour, or "Indoors" off the world and local maps.
void draw_sky();

}  // namespace ndv
