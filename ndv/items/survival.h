// The survival menu, foraging and climbing: the camp chores of the SURVIVAL
// skill (branches, spruce twigs, a fire, a shelter, a hole in the ice), a walk
// to a growing plant, and climbs over obstacles and up trees.
#pragma once

namespace ndv {

void survival_menu();
// A shelter of trunks and spruce twigs on an open neighbouring cell.
void make_shelter();
// FORAGING finds the last growing plant of the scene and walks there.
void forage();
// Walks the player step by step next to the cell; stops when the way is
// refused or an attacker stands next to him.
void walk_to(int x, int y);
void climb_command();

}  // namespace ndv
