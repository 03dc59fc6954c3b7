// Experience, the hero's levels and his titles.
#include "classic/places/places.h"

#include "classic/core/game_state.h"

namespace classic {

// Stand-in: enough experience raises the hero a level, with new hit points, skills and a title.
void check_hero_level() {
  // Levels are not gained yet.
}

}  // namespace classic
