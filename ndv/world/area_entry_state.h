// What entering an area keeps for one game. Entering itself is in
// area_entry.h; what only reads this state includes this.
#pragma once
#include <cstdint>

namespace ndv {

// The world updates the catch-up of absent creatures runs on a normal entry,
// and when traps were waiting for the player.
constexpr int kEntryWorldUpdates = 150;
constexpr int kTrapsWaitedWorldUpdates = 250;

// Entering areas, for one game.
struct AreaEntryState {
  // The world updates the catch-up of absent creatures runs:
  // kEntryWorldUpdates on a normal entry, kTrapsWaitedWorldUpdates when traps
  // were waiting, 0 on the first entry of a game.
  int pending_world_updates = 100;
  // Whether an area of this game has been entered. The game's first entry
  // (his load, or the start of a new game) finds the scene as it was saved:
  // no world update runs and no creature takes a turn, whether or not a game
  // was played before in the same run of the program.
  bool game_area_entered = false;
  // Set by the beast-victims' scenes right after their zoom: 1 or 4 make every
  // person of the next scene die on entry.
  uint8_t scene_casualty = 0;
  // While a zoom rebuilds the current local map (no loading picture).
  bool zoom_rebuilding = false;
};
extern AreaEntryState area_entry;

}  // namespace ndv
