#include "ndv/shell/timed_actions.h"

namespace ndv {

uint8_t wake_code = 0;
uint8_t sleeping = 0;

}  // namespace ndv
