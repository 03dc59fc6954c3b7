// Entering the graphics mode at start-up: the font, sprites and palette loaded,
// the VESA mode set, and the manual screen fix when the card's bank step is
// unknown or the command line asked for it.
#pragma once

namespace ndv {

void initgr();
// Lets the player tune the bank step with + and - until the test screen looks
// right; ENTER saves the step in "GRANINFO".
void screen_fix();

}  // namespace ndv
