// The survival menu, foraging and climbing: the camp chores of the SURVIVAL
// skill (branches, spruce twigs, a fire, a shelter, a hole in the ice), a walk
// to a growing plant, and climbs over obstacles and up trees.
#pragma once

namespace ndv {

void survival_menu();
// A shelter of trunks and spruce twigs on an open neighbouring cell.
void make_shelter();
// FORAGING finds the last growing plant of the scene the player can get to
// and walks there, round what stands in the way; only a plant reached is told.
void forage();
// Walks the player step by step next to the cell, round what stands in the
// way; stops when a step is refused or an attacker stands next to him. True
// when he stands next to the cell at the end.
bool walk_to(int x, int y);
void climb_command();

}  // namespace ndv
