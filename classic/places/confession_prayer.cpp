// Altars and the confessional. The priests are not at their places yet.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void pray_at_altar() {
  // Nobody answers prayers at the altar yet.
}

void confession() {
  // The confessional stands empty for now.
}

}  // namespace classic
