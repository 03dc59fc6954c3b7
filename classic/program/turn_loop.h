// The turn loop of classic: the passes of the loop, the end of a turn and the
// level change.
#pragma once

namespace classic {

void run_turn_loop();
// One pass of the loop (exposed so a test can drive single passes).
void turn_loop_pass();
// The files of a level change, written as one (level_commit.h): the hero
// record and the level left, into the change that use_exit or a house's door
// opened (or one opened here).
void write_level_change();

}  // namespace classic
