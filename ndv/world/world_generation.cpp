/*
 * The single shared instances of the generator's state and the world menu's state.
 */
#include "ndv/world/world_generation.h"

namespace ndv {

WorldGeneration world_generation;
WorldMenu world_menu;

}  // namespace ndv
