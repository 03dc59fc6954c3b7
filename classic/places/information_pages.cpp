// Looking at cells and reading the information pages.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the information pages are shown one by one from that record, following their "@" links.
void show_inf_pages(int first) {
  (void)first;
  not_available_yet();
}

// Stand-in: describes the hero's cell and what lies on it from the information pages.
void look_here_cmd() { not_available_yet(); }
// Stand-in: describes the cell in a chosen direction.
void look_dir_cmd() { not_available_yet(); }
// Stand-in: describes a chosen cell of the map window.
void look_target_cmd() { not_available_yet(); }

}  // namespace classic
