#include "ndv/shell/start_scenarios.h"

#include "ndv/base/player.h"

namespace ndv {

// Stand-in: the pending scenario places the character, his things and companions and tells its start; until then the scenario is only cleared.
void start_scenario() { player.pending_scenario = 0; }

}  // namespace ndv
