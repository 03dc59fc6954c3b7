// Learning spells into memory.
#include "classic/places/places.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

// Stand-in: the hero learns a spell from his books into memory over several turns.
void learn_spells() { not_available_yet(); }

}  // namespace classic
