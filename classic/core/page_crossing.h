// Crossing the edge of a page: on to the next page or region of the level,
// or the message that the map ends there.
#pragma once

namespace classic {

// Edge 4 west, 5 east, 6 south, 7 north.
void cross_page_edge(int edge);
void say_map_ends();

}  // namespace classic
