// What the scene's creatures do each turn: the body's needs first (an exit,
// bleeding, falling, rising), then the state machine of their modes; waiting
// and picking things up. What they sense of the player is in creature_senses.h.
#pragma once

namespace ndv {

// One creature's act of the turn: wounds, bleeding and rising, then its mode
// or its social life. `index` is its entry in the thing list.
void CreatureAct(int index);
// The state machine of the creature's modes; CreatureAct's last step.
void ActIt(int slot);
// A waiting creature counts its timer down.
void creature_wait_timer(int slot);
// 1 when the creature took one piece of the item thing at the index.
int creature_picks_up(int slot, int index);
// The scene slot of a creature that is trading, 1000 when none is.
int find_trader();

}  // namespace ndv
