// Checks that a plain build leaves both game directories complete: every program
// and data file that a folder registered for them is there.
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
    EXPECT_TRUE(inside(file, NDV_GAME_DIR) || inside(file, NDV_CLASSIC_DIR))
        << file << " is outside " << NDV_GAME_DIR << " and " << NDV_CLASSIC_DIR;
  }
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
  for (const fs::path& expected : {fs::path(NDV_GAME_DIR) / "ndv", fs::path(NDV_GAME_DIR) / "NDV.FNT",
                                   fs::path(NDV_CLASSIC_DIR) / "classic", fs::path(NDV_CLASSIC_DIR) / "caveforg"})
    EXPECT_TRUE(listed(expected)) << expected << " is not registered";
}

}  // namespace
