// The start's settling of the ancestors' list and of the deaths written with
// it: a write of the list that a stop cut off is finished or thrown away, and
// the folder a death so stopped left goes. Done before anything reads the
// game's folder.
#pragma once

namespace ndv {

// Finishes or throws away a write of "NDV.HSC" that a stop cut off (its mark
// "SCORES.MRK"); false when the list kept its last whole state, when the
// list was lost (a settling had begun and its new copy was damaged), or the
// write could not be finished.
bool settle_high_scores();

}  // namespace ndv
