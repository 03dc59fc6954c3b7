// Checks that a plain build leaves both game directories complete: every program
// and data file that a folder registered for them is there, and the build's
// pristine copy of it, which the tests read, lies outside them.
#include "tests/game_dirs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> placed_files() {
  std::ifstream in(NDV_PLACED_FILES_LIST);
  std::vector<fs::path> files;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) files.emplace_back(line);
  return files;
}

bool inside(const fs::path& file, const fs::path& dir) {
  fs::path rel = file.lexically_normal().lexically_relative(fs::path(dir).lexically_normal());
  return !rel.empty() && *rel.begin() != ".." && rel.is_relative();
}

TEST(GameDirs, EveryPlacedFileIsThere) {
  std::vector<fs::path> files = placed_files();
  ASSERT_FALSE(files.empty()) << "no list of placed files at " << NDV_PLACED_FILES_LIST;
  for (const fs::path& file : files) {
    std::error_code ec;
    EXPECT_TRUE(fs::is_regular_file(file, ec)) << file << " is missing after the build";
    // The campaign markers say what they say by being there: they are empty.
    const bool marker = file.filename() == "PLAYED1" || file.filename() == "PLAYED2";
    if (fs::is_regular_file(file, ec) && !marker) {
      EXPECT_GT(fs::file_size(file, ec), 0u) << file << " is empty";
    }
  }
}

TEST(GameDirs, PlacedFilesStayInTheGameDirectories) {
  for (const fs::path& file : placed_files()) {
    EXPECT_TRUE(inside(file, NDV_PLACED_GAME_DIR) || inside(file, NDV_PLACED_CLASSIC_DIR))
        << file << " is outside " << NDV_PLACED_GAME_DIR << " and " << NDV_PLACED_CLASSIC_DIR;
  }
}

// What the tests copy is the build's pristine copy of each placed file, kept
// where no game is played: neither game directory holds it nor lies in it.
TEST(GameDirs, EveryPlacedFileHasAPristineCopyOutsideTheGameDirectories) {
  using game_dirs::GameDir;
  int files = 0;
  for (GameDir dir : {GameDir::kNdv, GameDir::kClassic}) {
    const fs::path pristine = game_dirs::pristine_dir(dir);
    for (const fs::path& played : {fs::path(NDV_PLACED_GAME_DIR), fs::path(NDV_PLACED_CLASSIC_DIR)}) {
      EXPECT_FALSE(inside(pristine, played) || inside(played, pristine) ||
                   pristine.lexically_normal() == played.lexically_normal())
          << pristine << " and " << played;
    }
    for (const fs::path& file : game_dirs::placed_files(dir)) {
      std::error_code ec;
      EXPECT_TRUE(fs::is_regular_file(pristine / file, ec)) << pristine / file << " is missing after the build";
      ++files;
    }
  }
  EXPECT_EQ(size_t(files), placed_files().size()) << "every placed file is in one of the two directories";
}

TEST(GameDirs, GamesAndFontAreListed) {
  // The three programs and the first data file; a broken registration would
  // otherwise make the completeness check pass on a short list.
  const std::vector<fs::path> files = placed_files();
  auto listed = [&](const fs::path& p) {
    for (const fs::path& f : files)
      if (f.lexically_normal() == p.lexically_normal()) return true;
    return false;
  };
  for (const fs::path& expected :
       {fs::path(NDV_PLACED_GAME_DIR) / "ndv", fs::path(NDV_PLACED_GAME_DIR) / "NDV.FNT",
        fs::path(NDV_PLACED_CLASSIC_DIR) / "classic", fs::path(NDV_PLACED_CLASSIC_DIR) / "caveforg"})
    EXPECT_TRUE(listed(expected)) << expected << " is not registered";
}

}  // namespace
