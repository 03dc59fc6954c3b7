// Using a skill: the skills menu, the use of one skill and the activity each
// wilderness skill leads to.
#pragma once
#include <string_view>

#include "ndv/items/world_map_refusal.h"

namespace ndv {

// The skills screen; a chosen skill is used. 0 when nothing was chosen.
int skill_command();
// Uses the skill of the slot; 0 when the slot has no name.
int use_skill(int index);
// Runs the activity of the skill's name.
void dispatch_skill(std::string_view name);

}  // namespace ndv
