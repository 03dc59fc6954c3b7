// The guard of the activities that need a local map: on the world map, where a
// cell is a hundred metres across, they are refused with a note.
#pragma once

namespace ndv {

// 1, with its note, on the world map, where the activity needs a local map.
int refuse_on_world_map();

}  // namespace ndv
