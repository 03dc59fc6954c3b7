#include "ndv/shell/help_screens.h"

namespace ndv {

// Stand-in: the pages of the command keys, turned until Escape; until then nothing is shown.
void help_screen() {}

// Stand-in: a written item of the pack is chosen and its text shown; until then nothing is read.
void read_command() {}

}  // namespace ndv
