// The terrain round a cell: which bytes lie next to the player, and how many
// cells round a cell have a terrain flag.
#pragma once
#include <string_view>

namespace ndv {

// 1 when the player's cell or one of its eight neighbours holds one of the
// terrain bytes.
int terrain_near_player(std::string_view terrain_bytes);
// How many of the nine cells round (x, y), itself included, have the flag.
int count_terrain_flag_around(int x, int y, int bit);

}  // namespace ndv
