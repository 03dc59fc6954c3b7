#include "ndv/world/scene_flags.h"

#include "ndv/base/game_reset.h"

namespace ndv {

SceneFlags scene_flags;
const GameStateReset reset_scene_flags("scene_flags", scene_flags);

}  // namespace ndv
