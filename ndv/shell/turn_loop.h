// The turn loop: one command a pass, and after a command that used time the
// world's phases in their fixed order; the morning checks once a day.
#pragma once
#include <cstdint>

#include "ndv/base/turn_flags.h"
#include "ndv/shell/turn_calls.h"

namespace ndv {

// The game's own calls.
TurnCalls game_turn_calls();

// Runs the loop until the game ends (game_state kQuitProgram or kGameOver) or a
// command ends it.
void turn_loop();

}  // namespace ndv
