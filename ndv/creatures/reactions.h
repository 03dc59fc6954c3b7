// How the scene's creatures answer the player: by temperament, closing in,
// fleeing, stepping away and escaping; their answer to being attacked and to
// violence; what a creature does to the helpless player.
#pragma once
#include <string>
#include <string_view>

namespace ndv {

// The attacker number of the player in creature_attacked.
constexpr int kPlayerAttacker = 1000;

// The creature runs ("!escapes."), unless a bard, the spouse or a party member
// is told to flee from another creature.
void creature_flees(int slot);
// A fleeing creature that is not tied to the player leaves the map; 1 when it
// did. `index` is its thing.
int creature_escapes(int index);
// The creature moves off from the player; cornered, it may turn. True when
// it moved (off the map too), false when it stays where it was (a trap holds
// it, nothing lets it through).
bool creature_step_away(int slot);
// A grouse flies up, a squirrel climbs a tree.
void take_to_air(int slot);
// A sleeper wakes into its saved mode ("wakes up."); 0 when the creature is
// now attacking, trading or fleeing, else 1.
int creature_wake(int slot);
// The creature attacks creature_life.attack_target: the player or a slot.
void creature_turns_hostile(int slot);
// The creature turns to fight the victim (a slot, or 1000 for the player).
void turn_hostile_on(int slot, int victim);
// An idle animal's answer to the player by its temperament (1..6).
void react_by_temperament(int temperament, int slot, int x, int y);
// The creature was attacked by the player (kPlayerAttacker) or another slot.
void creature_attacked(int slot, int attacker);
// How a creature answers violence: the attacker is the player's pain (below
// 1000) or the attacking creature's id (slot + 1000).
void react_to_violence(int slot, int courage, int resolve, int attacker, int injury);
// A creature next to the helpless player robs him, spares him or strikes the
// killing blow; 1 for the killing blow.
int attack_on_helpless_player();
// 1 when the creature kills the helpless player, 0 when it spares him.
int robs_or_kills_player(int slot);
// The creature takes every item of the pack worth more than 50 it has room for.
void creature_takes_valuables(int slot);
void creature_grabs_valuables(int slot);
// 1 when the spouse stands next to the player.
int spouse_adjacent();
// The creatures of the body type within the square of the radius round the
// player, on cells in view.
int count_body_type_in_sight(int body, int radius);

}  // namespace ndv
