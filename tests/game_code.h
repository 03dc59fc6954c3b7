// What the source checks count as the games' own code: every file of ndv/,
// classic/ and caveforg/ outside their tests/, bench/ and standins/ folders.
#pragma once
#include <filesystem>

namespace game_code {

// Whether a path from the top of the tree lies in a tests/, bench/ or standins/ folder.
inline bool skipped(const std::filesystem::path& relative) {
  for (const auto& part : relative)
    if (part == "tests" || part == "bench" || part == "standins") return true;
  return false;
}

}  // namespace game_code
