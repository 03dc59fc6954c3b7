// What the scene's creatures do each turn: noticing the player and the sounds
// that wake them.
#pragma once

namespace ndv {

// 1 when (x, y) is next to the player (or his own cell); 0 while the player is
// away.
int next_to_player(int x, int y);
// Every sleeping or unalerted creature of the scene may notice a noise of the
// player's of that loudness.
void noise_wakes_creatures(int loudness);
// The scene slot of a creature that is trading, kNone (1000) when none is.
int find_trader();
// One creature's act of the turn: wounds, bleeding and rising, then its mode
// or its social life. `index` is its entry in the thing list.
void CreatureAct(int index);
// The creature has noticed the player: it turns by its mode and relation.
void creature_alert(int slot);
// 1 when a creature of the activity kind is up and about at the hour.
int active_at_hour(int activity, int hour);

}  // namespace ndv
