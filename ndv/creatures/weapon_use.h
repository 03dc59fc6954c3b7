// What one blow does to the weapons and what both sides of a fight share: the
// attacker a wound is reported to, whether a missile reached its creature, the
// posture modifiers, the wear and the magic charge of the player's weapon.
#pragma once
#include <cstdint>
#include <string>

namespace ndv {

// Attacker numbers: the player, else the attacking slot.
constexpr int kPlayerStrikes = 1000;
// The target number of the player in a creature's blow.
constexpr int kPlayerTarget = 1000;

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
  // The key of the last attack and the letters chosen in its menus.
  std::string last_attack;
  // 1 while the repeat key replays last_attack.
  uint8_t repeat_attack = 0;
};
extern CombatState combat;

// A target lying or in shock is easier to hit (20), and a defender facing an
// attacker lying or in shock defends better by as much.
int posture_modifier(int posture);
// Three quarters of the value (truncated) for a strength below 8.
int strength_adjust(int strength, int value);
// One charge of the weapon's extra strength is spent.
void spend_weapon_charge(int row);
// One use of the weapon of the inventory row wears it; worn below a fifth of
// its weight it breaks and leaves the pack.
void wear_player_weapon(int row);

}  // namespace ndv
