// classic and caveforg run headless: text memory and colours in snapshots, the
// speaker in the recorded sound, the virtual clock, the monochrome adapter.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/tests/run_program.h"

namespace {

namespace fs = std::filesystem;
using pc::testing::read_file;
using pc::testing::run_program;
using pc::testing::write_file;

class ClassicProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("classic-program-" + std::to_string(::getpid()) + "-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_ / "snaps");
  }
  void TearDown() override { fs::remove_all(folder_); }

  pc::testing::ProgramRun run(const char* program, const std::string& keys,
                              std::map<std::string, std::string> env = {}) {
    write_file(folder_ / "keys.txt", keys);
    env["NDV_FRONTEND"] = "headless";
    env["NDV_KEYS"] = (folder_ / "keys.txt").string();
    env["NDV_SNAPS"] = (folder_ / "snaps").string();
    env["NDV_DRIVE_C"] = folder_.string();
    return run_program(fs::path(NDV_CLASSIC_DIR) / program, folder_, env);
  }
  std::vector<std::string> lines(const char* name) {
    std::vector<std::string> out;
    std::string text = read_file(folder_ / "snaps" / name), line;
    for (char c : text) {
      if (c == '\n') out.push_back(line), line.clear();
      else line += c;
    }
    return out;
  }

  fs::path folder_;
};

TEST_F(ClassicProgramTest, TextAndColoursReachTheSnapshot) {
  auto result = run("classic", "{snap screen}x", {{"NDV_CLOCK", "2026-12-14T10:30:00"}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  auto text = lines("screen.txt");
  auto attr = lines("screen.attr.txt");
  ASSERT_EQ(text.size(), 25u);
  ASSERT_EQ(attr.size(), 25u);
  EXPECT_NE(text[6].find("Tundravale classic"), std::string::npos);
  EXPECT_EQ(text[4].rfind("                   ┌─", 0), 0u) << "frame from column 20";
  EXPECT_NE(text[15].find("14.12.2026 10:30"), std::string::npos);
  // Row 7 column 31 is white on blue; the colour bar shows attribute 0..15.
  EXPECT_EQ(attr[6].substr(30 * 2, 2), "1F");
  EXPECT_EQ(attr[13].substr(24 * 2, 4), "0000");
  EXPECT_EQ(attr[13].substr(54 * 2, 4), "0F0F");
}

TEST_F(ClassicProgramTest, TheSpeakerJingleIsRecorded) {
  auto result = run("classic", "x", {{"NDV_AUDIO", (folder_ / "sound.wav").string()}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  std::string wav = read_file(folder_ / "sound.wav");
  ASSERT_GT(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  EXPECT_EQ(wav.substr(8, 4), "WAVE");
  // Three tones of 120 ms: at least a third of a second of sound that is not silence.
  size_t loud = 0;
  for (size_t i = 44; i + 1 < wav.size(); i += 2) {
    int16_t s;
    std::memcpy(&s, &wav[i], 2);
    if (s > 1000 || s < -1000) ++loud;
  }
  EXPECT_GT(loud, size_t(22050 * 0.3));
}

TEST_F(ClassicProgramTest, MonochromeAdapterShowsTheSameScreen) {
  auto result = run("classic", "{snap mono}x", {{"NDV_MONO", "1"}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  auto text = lines("mono.txt");
  ASSERT_EQ(text.size(), 25u);
  EXPECT_NE(text[6].find("Tundravale classic"), std::string::npos);
}

TEST_F(ClassicProgramTest, CaveforgGreetsAndEndsAfterAKey) {
  auto result = run("caveforg", "{snap hello}x");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  auto text = lines("hello.txt");
  ASSERT_EQ(text.size(), 25u);
  EXPECT_EQ(text[0].rfind("CaveForg - random adventure creator", 0), 0u);
}

}  // namespace
