// The creatures' turn.
#include "classic/core/core_commands.h"

#include "classic/core/game_state.h"
#include "classic/core/messages.h"

namespace classic {

void run_creatures() {
  // The creatures of the land keep still for now.
}

}  // namespace classic
