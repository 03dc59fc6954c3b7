// What the scene's creatures do each turn: the body's needs first (an exit,
// bleeding, falling, rising), then the state machine of their modes; noticing
// the player and the sounds that wake them; waiting and picking things up.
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
// One creature's act of the turn: wounds, bleeding and rising, then its mode
// or its social life. `index` is its entry in the thing list.
void CreatureAct(int index);
// The state machine of the creature's modes; CreatureAct's last step.
void ActIt(int slot);
// A waiting creature counts its timer down.
void creature_wait_timer(int slot);
// The creature has noticed the player (nothing while he is away); a hiding
// player tests his cover.
void creature_alert(int slot);
// One noticing test of the creature at (x, y) by hearing and smell.
void creature_notice(int x, int y, int loudness, int slot);
// Every sleeping or unalerted creature of the scene may notice a noise of the
// player's of that loudness.
void noise_wakes_creatures(int loudness);
// 1 when the creature took one piece of the item thing at the index.
int creature_picks_up(int slot, int index);
// The scene slot of a creature that is trading, 1000 when none is.
int find_trader();

}  // namespace ndv
