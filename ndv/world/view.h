// What the player sees: the view radius by daylight and the line of sight.
#pragma once
#include <string>

namespace ndv {

// How far daylight reaches, 0.05..1.0; 1.0 at start. The sky picture reads it.
extern float daylight_factor;
// The player's tile in the map view (column 1..25, row 1..23).
extern int view_player_column;
extern int view_player_row;

// Recomputes the view radius for the month and hour.
void set_view_radius(int month, int hour);
// 1 when view cell (x, y) lies inside the window round the player (columns
// player_x - 12 .. + 12, rows player_y - 11 .. + 11) and is seen now.
int cell_in_view(int x, int y);
// Prepares the map view for the named map.
void setup_map_view(const std::string& map_name);
// Reads the sight-line table of the view.
void init_sight_lines();
// Recomputes the view and draws it.
void update_view();

}  // namespace ndv
