// Choosers of typical things: an object of a named object group, and one entry
// of a group of a culture file ("%s.cul": what a people has, eats, wears, keeps
// in its villages and meets around them).
#pragma once
#include <span>
#include <string_view>

namespace ndv {

// One object template of an object group ("DAGGER", "FUR", "FISH" ...), each of
// its names equally likely; 0 for an empty or unknown group or an object name
// that no template matches.
int objfromgroup(std::string_view group);
// The object names of a group in draw order (empty for an unknown group).
std::span<const char* const> object_group_names(std::string_view group);

// One entry of a group of the culture file: an object template, a creature
// number or a number, as the entry's marker says; 0 when the file, the group or
// a line holding the draw is missing.
int cultural_object(std::string_view group, std::string_view culture);

}  // namespace ndv
