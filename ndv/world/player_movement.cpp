#include "ndv/world/player_movement.h"

namespace ndv {

uint8_t running = 0;
uint8_t ski_state = 0;
uint8_t in_punt = 0;
uint8_t riding_pikes = 0;
int32_t player_hidden = 0;

}  // namespace ndv
