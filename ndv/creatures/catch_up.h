// The catch-up of an area's creatures after the player's days away: the
// scene's world updates run with the player absent, and each person's meals,
// healing, finds and daily routines of the days gone by.
#pragma once

namespace ndv {

// How much of the scene lives on while the player was away.
enum class SceneCatchUp {
  kWorldUpdates,  // pending_world_updates world updates and one more
  kAsSaved,       // none: the game's first entry finds the scene as it was saved
};
// The creatures of an entered area live through the time the player was away:
// each one's own catch-up for the days since it was filed, then the scene's
// world updates with the player treated as absent.
void catch_up_absent_creatures(SceneCatchUp how = SceneCatchUp::kWorldUpdates);
// The catch-up life of one scene creature after the player's days away.
void creatures_catch_up(int slot);
// The daily routines of the days away, and their parts.
void routine_days(int slot, int days);
void routine_roll(int slot);
int routine_action(int slot);
int fishing_catch(int slot);
int hunting_catch(int slot);
int building_work(int slot);

}  // namespace ndv
