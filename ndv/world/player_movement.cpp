#include "ndv/world/player_movement.h"

namespace ndv {

uint8_t running = 0;
uint8_t ski_state = 0;

}  // namespace ndv
