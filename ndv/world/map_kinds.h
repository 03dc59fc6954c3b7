// The kinds of map a map_level names, as the map's header sets it; terrain
// tables are made for them too (init_terrain_types). Nothing sets the second
// interior kind, but some tests of an interior take it as one.
#pragma once

namespace ndv {

constexpr int kInteriorMapKind = 0;
constexpr int kWorldMapKind = 1;
constexpr int kLocalMapKind = 2;
constexpr int kUnusedInteriorMapKind = 3;

}  // namespace ndv
