#include "ndv/items/guardians.h"

namespace ndv {

// The guardians' favour comes with the rituals; until then it does not change.
void appease_guardian(int, int) {}

}  // namespace ndv
