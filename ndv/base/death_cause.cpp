#include "ndv/base/death_cause.h"

namespace ndv {

DeathCause death_cause;

}  // namespace ndv
