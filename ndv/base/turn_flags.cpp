#include "ndv/base/turn_flags.h"

namespace ndv {

TurnFlags turn_flags;

}  // namespace ndv
