// classic as a whole program, headless: the front menu, its title tune on the
// speaker, and a session on the test adventure.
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

TEST_F(ClassicProgramTest, TheFrontMenuShowsTheTitleAndQuits) {
  auto result = run("classic", "{snap title}{wait 600}{F3}", {{"NDV_AUDIO", (folder_ / "sound.wav").string()}});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  auto title = lines("title.txt");
  ASSERT_EQ(title.size(), 25u);
  EXPECT_NE(title[15].find("[Chronicle of the Hrajun]"), std::string::npos);
  EXPECT_NE(title[19].find("F2> "), std::string::npos);
  EXPECT_NE(title[21].find("F4>  - Enter to Velmorra (Start NdV Session)"), std::string::npos);
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "*\r\n*\r\n");
  // The title tune plays from the timer tick while the menu waits.
  std::string wav = read_file(folder_ / "sound.wav");
  size_t loud = 0;
  for (size_t i = 44; i + 1 < wav.size(); i += 2) {
    int16_t s;
    std::memcpy(&s, &wav[i], 2);
    if (s > 1000 || s < -1000) ++loud;
  }
  EXPECT_GT(loud, 0u);
}

TEST_F(ClassicProgramTest, ASaveNameOnTheCommandLineIsHandedOver) {
  write_file(folder_ / "keys.txt", "{F3}");
  auto result = pc::testing::run_program(fs::path(NDV_CLASSIC_DIR) / "classic", folder_,
                                         {{"NDV_FRONTEND", "headless"},
                                          {"NDV_KEYS", (folder_ / "keys.txt").string()},
                                          {"NDV_DRIVE_C", folder_.string()}},
                                         {"MERLIN"});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(read_file(folder_ / "$$$.NDV"), "MERLIN.NVS\r\nMERLIN.NVS\r\n");
}

TEST_F(ClassicProgramTest, PlayingWithoutASaveNameShowsTheUsage) {
  // The usage text ends the program at once, loading nothing.
  auto result = run("classic", "{F4}");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_FALSE(fs::exists(folder_ / "NOTEBOOK.NDV"));
}

}  // namespace
