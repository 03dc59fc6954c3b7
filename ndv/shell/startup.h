// The start-up values of ndv that the rest of the game reads: what the command
// line asked for.
#pragma once

namespace ndv {

// 2 when the command line held "GFXFIX": initgr then runs the manual screen fix
// and clears it.
extern int gfx_fix;

// While 1 print_note prints nothing (the game screen is being drawn, sleep).
extern int notes_suppressed;
// How much redraw_game_screen draws: 0 everything, 22 everything with the map
// view left black, 33 only the map set-up.
extern int redraw_mode;

}  // namespace ndv
