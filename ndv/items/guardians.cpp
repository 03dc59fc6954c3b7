#include "ndv/items/guardians.h"

namespace ndv {

// The guardians' favour comes with the rituals; until then it does not change.
void appease_guardian(int, int) {}


// Stand-in: the act counts against the guardian's favour unless a ritual has
// appeased it; until then nothing is recorded.
void note_guardian_act(int, int) {}

}  // namespace ndv
