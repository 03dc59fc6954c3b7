// Start scenarios: how a new character's game begins.
#pragma once

namespace ndv {

// Sets up the scenario of pending_scenario, then clears it.
void start_scenario();

}  // namespace ndv
