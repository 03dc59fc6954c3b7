/*
 * Defines the shared scene flags and registers them with pc::RunStateReset under "scene_flags".
 */
#include "ndv/world/scene_flags.h"

#include "platform/pc.h"

namespace ndv {

SceneFlags scene_flags;
const pc::RunStateReset reset_scene_flags("scene_flags", scene_flags);

}  // namespace ndv
