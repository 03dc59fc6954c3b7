// The overview is drawn once the graphics screen is there; until then the
// generator's calls draw nothing.
#include "ndv/world/world_overview.h"

namespace ndv {

void draw_minimap(const std::string&, int, int, int) {}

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

void show_world_creation_screen() {}
void show_world_progress(int, int, int) {}
void show_poor_world_notice() {}
void mark_start_sheet(char, char) {}

}  // namespace ndv
