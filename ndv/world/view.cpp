#include "ndv/world/view.h"

#include "ndv/interface/map_view.h"
#include "ndv/world/player_position.h"
#include "ndv/world/view_layers.h"

namespace ndv {

float daylight_factor = 1.0f;
int view_player_column = 13;
int view_player_row = 12;

// The sight lines come with the line of sight.
void init_sight_lines() {}

// The daylight does not change the view yet.
void set_view_radius(int, int) {}

int cell_in_view(int x, int y) {
  if (x < player_x - 12 || x > player_x + 12 || y < player_y - 11 || y > player_y + 11) return 0;
  if (x < 1 || x > 88 || y < 1 || y > 47) return 0;
  return visible_layer[y][2 * x + 1] != kNotSeenState ? 1 : 0;
}

// The map set-up comes with the view's drawing.
void setup_map_view(const std::string&) {}

// Until the view is computed, the map view shows what its buffer holds.
void update_view() { blit_map_view(); }

}  // namespace ndv
