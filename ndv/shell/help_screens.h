// Help screens and reading: the key help and the "Read" command.
#pragma once

namespace ndv {

// The help pages of the keys.
void help_screen();
// Reads a written item of the pack.
void read_command();

}  // namespace ndv
