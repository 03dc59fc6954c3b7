// Names for the regions of a new world, made of two parts.
#pragma once
#include <string>

namespace ndv {

// A new random region name: two parts, joined by "-" when the first ends with
// the letter the second begins with (POHJA-AHO, KIVIJOKI).
std::string make_region_name();
// The two parts as one name, with the "-" where it belongs.
std::string join_region_name(const std::string& first, const std::string& second);

}  // namespace ndv
