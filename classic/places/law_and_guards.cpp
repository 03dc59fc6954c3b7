// Law, the guards and the hero's followers.
#include "classic/places/places.h"

#include "classic/core/game_state.h"

namespace classic {

// Stand-in: the guards surround the hero and take him to the judge, or fight him when he resists.
void guards_arrest() {
  // Nobody comes yet; the counter keeps its patience.
}

}  // namespace classic
