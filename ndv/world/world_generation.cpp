#include "ndv/world/world_generation.h"

namespace ndv {

WorldGeneration world_generation;
int world_state = 0;

}  // namespace ndv
