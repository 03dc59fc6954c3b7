// The files the build places in a game directory, for tests that copy them to
// a drive of their own. A test copies the build's pristine copy of each placed
// file (NDV_GAME_DIR, NDV_CLASSIC_DIR), so that whatever a player's game left
// in or changed in a game directory (a save, a character folder, a campaign file
// played on) plays no part in it.
#pragma once
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace game_dirs {

// The two game directories: ndv's and the one of classic and caveforg.
enum class GameDir { kNdv, kClassic };

// The build's pristine copy of the game directory.
inline std::filesystem::path pristine_dir(GameDir dir) { return dir == GameDir::kNdv ? NDV_GAME_DIR : NDV_CLASSIC_DIR; }

// The game directory the build fills, where a player may have played.
inline std::filesystem::path placed_dir(GameDir dir) {
  return dir == GameDir::kNdv ? NDV_PLACED_GAME_DIR : NDV_PLACED_CLASSIC_DIR;
}

// The files the build places in the game directory, as paths relative to it
// ("NDV.CNF", "GFX/LAKE.PIC"), in the order of the build's list.
inline std::vector<std::filesystem::path> placed_files(GameDir dir) {
  namespace fs = std::filesystem;
  const fs::path top = placed_dir(dir).lexically_normal();
  std::ifstream in(NDV_PLACED_FILES_LIST);
  std::vector<fs::path> files;
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    const fs::path rel = fs::path(line).lexically_normal().lexically_relative(top);
    if (!rel.empty() && *rel.begin() != "..") files.push_back(rel);
  }
  return files;
}

// Copies the pristine copy of every file placed in the game directory that
// `wanted` accepts (every one when it is empty) to the same place below `to`,
// replacing a file there; returns how many it copied.
inline int copy_placed_files(GameDir dir, const std::filesystem::path& to,
                             const std::function<bool(const std::filesystem::path&)>& wanted = {}) {
  namespace fs = std::filesystem;
  int copied = 0;
  for (const fs::path& file : placed_files(dir)) {
    if (wanted && !wanted(file)) continue;
    if (file.has_parent_path()) fs::create_directories(to / file.parent_path());
    fs::copy_file(pristine_dir(dir) / file, to / file, fs::copy_options::overwrite_existing);
    ++copied;
  }
  return copied;
}

}  // namespace game_dirs
