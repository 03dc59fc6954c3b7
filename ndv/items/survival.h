// The survival menu, foraging and climbing.
#pragma once

namespace ndv {

void survival_menu();
void forage();
void climb_command();

}  // namespace ndv
