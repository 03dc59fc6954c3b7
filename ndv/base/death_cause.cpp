/*
 * Defines the shared death cause and registers it with pc::RunStateReset.
 */
#include "ndv/base/death_cause.h"

#include "platform/pc.h"

namespace ndv {

DeathCause death_cause;
const pc::RunStateReset reset_death_cause("death_cause", death_cause);

}  // namespace ndv
