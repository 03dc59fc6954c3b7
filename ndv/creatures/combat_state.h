// What both sides of a fight share for one game: the attacker a wound is
// reported to, whether a missile reached its creature, the range modifier of
// the last throw, the attack the repeat key types again and the side of the
// last part struck.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// Attacker numbers: the player, else the attacking slot.
constexpr int kPlayerStrikes = 1000;
// The target number of the player in a creature's blow.
constexpr int kPlayerTarget = 1000;
// The side of a struck part: 0 left, 1 right, kNoSide for a part without one.
constexpr uint8_t kNoSide = 3;

// The fight's state, for one game.
struct CombatState {
  // Who struck the blow damage_creature reports (kPlayerStrikes or a slot).
  int32_t attacker_id = kPlayerStrikes;
  // Set by every damage_creature: the missile reached its creature.
  uint8_t missile_reached = 0;
  // Set while a trap wounds a creature: it does not turn on anyone for it.
  uint8_t wound_from_trap = 0;
  // The to-hit modifier of the last throw or shot; 0 for a melee blow.
  int32_t range_modifier = 0;
  // The key of the last attack and the letters chosen in its menus, which the
  // repeat key "3" types again.
  std::string last_attack;
  // 1 while the repeat key replays last_attack.
  uint8_t repeat_attack = 1;
  // The side of the part chosen by the last hit_location (0 left, 1 right,
  // kNoSide), read by the wound and the narration of that blow.
  uint8_t hit_side = kNoSide;
};
extern CombatState combat;

}  // namespace ndv
