// How the scene's creatures react to the player.
#pragma once

namespace ndv {

// A sleeper wakes into its saved mode ("wakes up."); 0 when the creature is
// now attacking, trading or fleeing, else 1.
int creature_wake(int slot);
// 1 when the spouse stands next to the player.
int spouse_adjacent();
// The creatures of an entered area live through the time the player was away:
// pending_world_updates world updates with the player treated as absent.
void catch_up_absent_creatures();

// How a creature answers violence: the attacker is the player's pain (below
// 1000) or the attacking creature's id (slot + 1000).
void react_to_violence(int slot, int courage, int resolve, int attacker, int injury);

// The creature turns to fight the target slot.
void turn_hostile_on(int slot, int target_slot);
// A creature facing a helpless player decides; 1 when it strikes on.
int attack_on_helpless_player(int slot);
// The creature runs from the fight.
void creature_flees(int slot);

}  // namespace ndv
