// Looking at cells and reading the information pages.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void look_here_cmd() { not_available_yet(); }
void look_dir_cmd() { not_available_yet(); }
void look_target_cmd() { not_available_yet(); }

}  // namespace classic
