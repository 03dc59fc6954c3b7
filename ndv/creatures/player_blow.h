// The player's blow at a creature: aspect, aim, the exchange and its damage.
#pragma once

namespace ndv {

// Attack sources besides an inventory row: a kick and a punch.
constexpr int kKickSource = 1003, kPunchSource = 1004;
// No creature to attack.
constexpr int kNoTarget = 1000;

// One attack of the player on a scene creature with an inventory row, a kick or
// a punch; missile 1 for a thrown or shot item.
void player_attack(int target, int weapon, int missile);

}  // namespace ndv
