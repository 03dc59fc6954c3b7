// ndv run headless: the mode switch through DPMI and VESA, the test pattern
// drawn through the bank window, snapshots and the end of the key script.
#include <gtest/gtest.h>
#include <unistd.h>
#include <png.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using pc::testing::run_program;
using pc::testing::write_file;

struct Image {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  uint32_t at(int x, int y) const {
    const uint8_t* p = &rgb[size_t(y * width + x) * 3];
    return uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
  }
};

bool read_png(const fs::path& path, Image* image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) return false;
  png.format = PNG_FORMAT_RGB;
  image->width = int(png.width);
  image->height = int(png.height);
  image->rgb.resize(PNG_IMAGE_SIZE(png));
  return png_image_finish_read(&png, nullptr, image->rgb.data(), 0, nullptr) != 0;
}

class NdvProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("ndv-program-" + std::to_string(::getpid()) + "-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
  }
  void TearDown() override { fs::remove_all(folder_); }

  pc::testing::ProgramRun run(const std::string& keys, std::map<std::string, std::string> env = {}) {
    write_file(folder_ / "keys.txt", keys);
    env["NDV_FRONTEND"] = "headless";
    env["NDV_KEYS"] = (folder_ / "keys.txt").string();
    env["NDV_SNAPS"] = (folder_ / "snaps").string();
    env["NDV_DRIVE_C"] = folder_.string();
    return run_program(fs::path(NDV_GAME_DIR) / "ndv", folder_, env);
  }

  fs::path folder_;
};

// The pattern's colours: the white frame, a snow ramp band at the top and the
// bark ramp of the checkerboard below, each through the 6-bit palette.
void expect_pattern(const Image& image) {
  ASSERT_EQ(image.width, 800);
  ASSERT_EQ(image.height, 600);
  EXPECT_EQ(image.at(0, 0), 0xFFFFFFu);
  EXPECT_EQ(image.at(799, 599), 0xFFFFFFu);
  EXPECT_EQ(image.at(400, 100), 0x485055u);
  EXPECT_EQ(image.at(25, 325), 0x382814u);
  // Row 81 crosses the first bank boundary at column 736.
  EXPECT_EQ(image.at(735, 81), image.at(737, 81));
}

TEST_F(NdvProgramTest, SetsTheGraphicsModeAndDrawsThePatternThroughTheBankWindow) {
  for (const char* granularity : {"64", "16", "4"}) {
    SCOPED_TRACE(granularity);
    auto result = run("{snap pattern}x", {{"NDV_VESA_GRANULARITY", granularity}});
    EXPECT_EQ(result.exit_code, 0) << result.output;
    Image image;
    ASSERT_TRUE(read_png(folder_ / "snaps" / "pattern.png", &image));
    expect_pattern(image);
  }
}

TEST_F(NdvProgramTest, WhenTheScriptRunsOutTheFinalScreenIsKeptAndTheExitCodeIsThree) {
  auto result = run("");
  EXPECT_EQ(result.exit_code, 3) << result.output;
  Image image;
  ASSERT_TRUE(read_png(folder_ / "snaps" / "final.png", &image));
  expect_pattern(image);
}

TEST_F(NdvProgramTest, WithoutVesaItSaysSoAndEnds) {
  auto result = run("x", {{"NDV_VESA_FAIL", "1"}});
  EXPECT_EQ(result.exit_code, 1) << result.output;
}

}  // namespace
