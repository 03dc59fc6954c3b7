#include "ndv/world/scene_flags.h"

namespace ndv {

SceneFlags scene_flags;

}  // namespace ndv
