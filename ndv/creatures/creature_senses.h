// What the scene's creatures sense of the player: how near he is, whether
// they are up at the hour, noticing him by hearing and smell, the noises of his
// that wake them, and his cover while he hides.
#pragma once

namespace ndv {

// 1 when (x, y) is next to the player (or his own cell); 0 while the player is
// away.
int next_to_player(int x, int y);
// Steps across and down from (x, y) to the player; 50 while he is away.
int distance_to_player(int x, int y);
// 1 when a creature of the activity kind is up and about at the hour: every
// creature on a feast day and during a catch-up; else 0 by night, 1 by day,
// 2 late evening, 3 at dawn and dusk, 4 always, any other never.
int active_at_hour(int activity, int hour);
// The creature has noticed the player (nothing while he is away); a hiding
// player tests his cover.
void creature_alert(int slot);
// One noticing test of the creature at (x, y) by hearing and smell.
void creature_notice(int x, int y, int loudness, int slot);
// Every sleeping or unalerted creature of the scene may notice a noise of the
// player's of that loudness.
void noise_wakes_creatures(int loudness);
// The hiding tests: 0 noise that may wake creatures (result 0), 1 toggle
// hiding, 2 is a creature that has noticed the player in view (1), 3 is there
// still cover (1).
int hiding_action(int mode);

}  // namespace ndv
