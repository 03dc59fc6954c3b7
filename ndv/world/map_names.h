// The names of maps: local maps after their world cell, cave levels, and the
// exit markers of a map's header that name the maps entered from it.
#pragma once
#include <string>

namespace ndv {

// n in two digits, '0' before a single digit.
std::string two_digit(int n);
// "T" + the last two letters of the world sheet + the cell's x and y.
std::string local_map_name(int x, int y);
// 1 when the current map is a local map (its name begins with 'T').
int on_local_map();
// The name with its last two digits moved by delta (a level down or up).
std::string level_name(int delta, const std::string& name);
// level_name for a level the player goes to: going deeper than the
// fourteenth is an event of the course.
std::string level_map_name(int delta, const std::string& name);
// A new cave's name ("<serial>m"); the caller adds its level.
std::string next_cave_name();
// The map a cell's exit marker ">x,y:NAME!" names; empty when none.
std::string exit_target_name(int x, int y, const std::string& header);

}  // namespace ndv
