// The working creature file and the one current-creature buffer: a creature is
// read, changed and written back at once.
#pragma once
#include <string>

#include "classic/core/creature_record_layout.h"

namespace classic {

constexpr int kCreatureRecords = 500;

extern CrdRecord current_creature;

void load_crd_record(int n);
void save_crd_record(int n);
// The creature's name as messages give it ("Some creature" while the hero is blind).
std::string creature_display_name(int n);

}  // namespace classic
