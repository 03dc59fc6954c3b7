// The kinds of map a map_level names, as the map's header sets it; terrain
// tables are made for them too (init_terrain_types). A player's return_level
// names the kind of map a map exit leads back to.
#pragma once

namespace ndv {

constexpr int kInteriorMapKind = 0;
constexpr int kWorldMapKind = 1;
constexpr int kLocalMapKind = 2;

}  // namespace ndv
