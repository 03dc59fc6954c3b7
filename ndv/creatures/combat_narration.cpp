#include "ndv/creatures/combat_narration.h"

namespace ndv {

int hit_voice = 1;

}  // namespace ndv
