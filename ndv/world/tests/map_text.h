// The text of a map file as the map tests write it.
#pragma once
#include <string>

namespace ndv {

// A map file: the header and `rows` rows (23 make a whole map) of one terrain byte.
inline std::string map_text(const std::string& header, char fill, int rows = 23) {
  std::string text = header + "\n";
  for (int r = 0; r < rows; ++r) text += " " + std::string(48, fill) + "\n";
  return text;
}

}  // namespace ndv
