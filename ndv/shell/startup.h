// The start-up values of ndv that the rest of the game reads: what the command
// line asked for.
#pragma once

namespace ndv {

// 2 when the command line held "GFXFIX": initgr then runs the manual screen fix
// and clears it.
extern int gfx_fix;

}  // namespace ndv
