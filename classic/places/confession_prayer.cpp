// Altars and the confessional. The priests are not at their places yet.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero prays at an altar and its god answers by his deeds and offerings.
void pray_at_altar() {
  // Nobody answers prayers at the altar yet.
}

// Stand-in: the hero confesses his deeds to the priest for penance or absolution.
void confession() {
  // The confessional stands empty for now.
}

}  // namespace classic
