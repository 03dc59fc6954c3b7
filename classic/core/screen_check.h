// A first look at the machine for classic: colours and characters in text
// memory, the console, the speaker and the clock.
#pragma once

namespace classic {

// Returns the exit code: 0 after a key.
int run_screen_check(int argc, char** argv);

}  // namespace classic
