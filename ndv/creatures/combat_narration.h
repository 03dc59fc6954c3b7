// Combat narration: how an exchange of blows is told.
#pragma once

namespace ndv {

// Which of the player's hurt cries the next hit note plays: 1, 2 or 3.
extern int hit_voice;

}  // namespace ndv
