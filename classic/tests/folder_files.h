// A folder's files as a test compares them: read whole, put back whole, found
// by their DOS names, and the names of those that differ between two sets.
#pragma once
#include <cctype>
#include <filesystem>
#include <map>
#include <string>

#include "platform/tests/run_program.h"

namespace classic::testing {

namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::write_file;

// The files of a folder (not its folders, the key script or the output), by
// name.
inline std::map<std::string, std::string> folder_files(const fs::path& folder) {
  std::map<std::string, std::string> out;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file() && name != "keys.txt" && name != ".program-output") out[name] = read_file(entry.path());
  }
  return out;
}
// Puts the files back whole; every other file goes.
inline void put_folder_files(const fs::path& folder, const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : folder_files(folder))
    if (!files.count(name)) fs::remove(folder / name);
  for (const auto& [name, bytes] : files) write_file(folder / name, bytes);
}
// The folder's file of a DOS name, whatever the case of its letters; "" when none.
inline fs::path dos_file(const fs::path& folder, const std::string& name) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    std::string found = entry.path().filename().string();
    for (char& c : found) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (found == name) return entry.path();
  }
  return {};
}

// The names of the files that differ between two sets, byte for byte.
inline std::string differing(const std::map<std::string, std::string>& a, const std::map<std::string, std::string>& b) {
  std::string names;
  for (const auto& [name, bytes] : a)
    if (!b.count(name) || b.at(name) != bytes) names += " " + name;
  for (const auto& [name, bytes] : b)
    if (!a.count(name)) names += " " + name;
  return names;
}

}  // namespace classic::testing
