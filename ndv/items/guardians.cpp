#include "ndv/items/guardians.h"

namespace ndv {

// Stand-in: the guardian spirits' favour rises or falls with the act and its
// weight, and their anger brings its warnings and punishments.
void appease_guardian(int, int) {}


// Stand-in: the act counts against the guardian's favour unless a ritual has
// appeased it; until then nothing is recorded.
void note_guardian_act(int, int) {}

// Stand-in: the spirits' message on the guardians' favour, shown after a
// strange night; until then nothing is told.
void daily_favour_report() {}

}  // namespace ndv
