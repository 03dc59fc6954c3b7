#include "ndv/creatures/behaviour.h"

#include <cstdlib>

#include "ndv/base/player_position.h"
#include "ndv/creatures/creature.h"
#include "ndv/world/scene_upkeep.h"

namespace ndv {

int next_to_player(int x, int y) {
  if (scene_flags.player_away) return 0;
  return std::abs(x - player_x) < 2 && std::abs(y - player_y) < 2 ? 1 : 0;
}

// Stand-in: every creature that sleeps or has not noticed the player gets its
// noticing test at its own cell with the loudness; until then none hears.
void noise_wakes_creatures(int) {}

// Stand-in: the slot of the scene's creature that trades with the player
// (its shop laid out on the ground); until then nobody trades (1000).
int find_trader() { return 1000; }

// Stand-in: the creature's wounds bleed and it acts by its mode (ActIt) or its
// social life; until then it stands still.
void CreatureAct(int) {}
// Stand-in: the creature notices the player and reacts by its mode and
// relation; until then it only becomes alert.
void creature_alert(int slot) {
  if (Creature* c = creature_in_slot(slot)) c->alert = 1;
}
// Stand-in: creatures of the day are up in daylight, of the night at night;
// until then every creature is always active.
int active_at_hour(int, int) { return 1; }

}  // namespace ndv
