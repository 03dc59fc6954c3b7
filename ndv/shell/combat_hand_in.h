// The fight and the wound care reach the shell, and the shell reaches them,
// through calls handed in here at start: their files include the screens that
// still reach up into the dispatcher and the turn loop, which therefore may not
// include them.
#pragma once

namespace ndv {

// Fills the combat calls with the shell's timed actions, turn flag, course
// events, death and condition screen, and gives the dispatcher its attack and
// wound commands, the turn loop the morning's healing and the inventory
// commands the hands of a loaded crossbow and the armour coverage screen.
void hand_in_combat_calls();

}  // namespace ndv
