// The hero's step onto a cell with every consequence of the cell stepped on.
#pragma once
#include <string>

namespace classic {

// The hero's step that way: 1 may move, 2 blocked, 4/5/6/7 left the page
// west/east/south/north.
int try_hero_step(const std::string& word);

}  // namespace classic
