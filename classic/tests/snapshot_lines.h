// The text screen of a headless snapshot as its lines, for the whole-program
// tests of classic and caveforg.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/tests/run_program.h"

namespace classic::testing {

// The lines of the snapshot's text file, each without its line feed; a last
// line without one is left out, as is everything of a missing file.
inline std::vector<std::string> snapshot_lines(const std::filesystem::path& file) {
  std::vector<std::string> out;
  std::string text = pc::testing::read_file(file), line;
  for (char c : text) {
    if (c == '\n') out.push_back(line), line.clear();
    else line += c;
  }
  return out;
}

}  // namespace classic::testing
