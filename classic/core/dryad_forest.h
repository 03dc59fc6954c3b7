// The dryads' tricks in their forest.
#pragma once

namespace classic {

// A dryad's trick on a hero standing among the trees.
void dryad_forest_event();

}  // namespace classic
