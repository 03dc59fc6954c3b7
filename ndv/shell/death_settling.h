// The start's settling of the ancestors' list and of the deaths written with
// it: a write of the list that a stop cut off is finished or thrown away, a
// death marked is finished, and the emptied folder a death so stopped left
// goes. Done before anything reads the game's folder.
#pragma once

namespace ndv {

// Settles the list's write (its mark "SCORES.MRK") and finishes a marked
// death ("DEATH.MRK"); what it kept, lost or left is told under the list.
// False when the list kept the state before its last change, when the list
// was lost (a settling had begun and its new copy was damaged), when the
// write could not be finished, or when a marked death is not finished.
bool settle_high_scores();

}  // namespace ndv
