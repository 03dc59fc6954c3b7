// A first look at the machine: switches to 800x600 in 256 colours through the
// extender and the VESA BIOS, draws a test pattern through the bank window and
// waits for a key.
#pragma once

namespace ndv {

// Returns the program's exit code: 0 after a key, 1 when the mode is missing.
int run_machine_check(int argc, char** argv);

}  // namespace ndv
