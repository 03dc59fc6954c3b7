// The player's attack keys: a blow in melee with a weapon, a kick or a punch,
// and throwing or shooting at a chosen square.
#pragma once

namespace ndv {

// The attack keys "1", "2", "0", "9", "t", and "3" repeating the last attack.
void attack_menu(int key);
// kind 1 and 2 the weapon in that hand, 3 a kick, 4 a punch; 1 when the turn
// was used (a blow, a struck trap, a kicked fence), 0 when refused or aborted.
int melee_attack(int kind);
// The throw or shoot command.
void throw_or_shoot();
// 1 when hand 1 holds an item of type 6 and hand 2 one of type 5, 2 for the
// reverse, else 0: the hand it names holds the arrow, the other the bow.
int launcher_hand();

}  // namespace ndv
