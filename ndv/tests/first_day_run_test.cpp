// A player's first hour, from the title through the program's own wiring: a
// character made with each start scenario (0-11) reaches his first turn, plays
// a few commands, stands by for some hours and is saved; in
// the free game F5 shows the task screen. No field is forced and no file the
// game writes itself is laid down beforehand.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/tests/program_fixture.h"

namespace {

namespace fs = std::filesystem;
using ndv_program::Image;
using ndv_program::NdvProgramTest;
using ndv_program::read_png;

// The creation as a player types it, with the scenario and the course chosen
// (course 0 is the free game, 1 the roaming course); on the game screen the
// notes paged on, two rests, a stand-by, F5 and its screen left, then Quit
// with saving and back at the title.
std::string first_day(int scenario, int course, bool task_screen = false) {
  return "x{wait 40000}x{wait 2000}{Up}{Enter}{wait 3000}x{Enter}Olavi{Enter}0{Right}{Enter}2nY{Enter}{Esc}"
         "{Enter}bcdef{Enter}{wait 3000}r{wait 5000}y{wait 2000}" +
         std::to_string(scenario) + "{Enter}{wait 2000}y{wait 3000}x{wait 2000}" + std::to_string(course) +
         "{wait 2000}x{wait 2000}{Enter}{wait 3000}x{wait 2000}{Esc}{wait 2000}x{wait 3000}{snap game}"
         "{wait 2000} {wait 1000}{Esc}{wait 1000} {wait 1000}{Esc}{wait 1000}{snap first}"
         ".{wait 1000}.{wait 1000}-{wait 3000} {wait 1000}{Esc}{wait 1000}{snap standby}" +
         std::string(task_screen ? "{F5}{wait 2000}{snap f5}" : "Qy y {wait 20000}x{wait 2000}{snap title}");
}

class FirstDay : public NdvProgramTest, public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void SetUp() override {
    NdvProgramTest::SetUp();
    for (const auto& entry : fs::directory_iterator(NDV_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || name == "ndv" || entry.path().extension() == ".SND") continue;
      if (!fs::exists(folder_ / name)) fs::copy_file(entry.path(), folder_ / name);
    }
  }
  Image snap(const char* name) {
    Image image;
    EXPECT_TRUE(read_png(folder_ / "snaps" / (std::string(name) + ".png"), &image)) << name;
    return image;
  }
  static int distinct_colours(const Image& image) {
    std::vector<uint32_t> seen;
    for (int y = 0; y < image.height; y += 7)
      for (int x = 0; x < image.width; x += 7)
        if (std::find(seen.begin(), seen.end(), image.at(x, y)) == seen.end()) seen.push_back(image.at(x, y));
    return int(seen.size());
  }
  // The saved character of the run: the one folder holding a ".NVS".
  ndv::Player saved_player() {
    for (const auto& dir : fs::directory_iterator(folder_)) {
      if (!dir.is_directory()) continue;
      for (const auto& file : fs::directory_iterator(dir.path()))
        if (file.path().extension() == ".NVS") {
          const std::string bytes = pc::testing::read_file(file.path());
          EXPECT_EQ(bytes.size(), ndv::kPlayerBytes);
          std::vector<uint8_t> image(bytes.begin(), bytes.end());
          image.resize(ndv::kPlayerBytes);
          return ndv::read_player(std::span<const uint8_t, ndv::kPlayerBytes>(image.data(), ndv::kPlayerBytes));
        }
    }
    ADD_FAILURE() << "no character was saved";
    return ndv::Player{};
  }
};

TEST_P(FirstDay, TheCharacterPlaysHisFirstHoursAndIsSaved) {
  const auto [scenario, course] = GetParam();
  const auto result = run(first_day(scenario, course));
  EXPECT_EQ(result.exit_code, 3) << result.output;
  const ndv::Player p = saved_player();
  EXPECT_EQ(p.pending_scenario, 0) << "the start scenario was set up and the game saved";
  EXPECT_TRUE(p.hour != 8 || p.day != 1 || p.minute != 0) << "the stand-by let time pass";
  for (const char* name : {"first", "standby", "title"})
    EXPECT_GT(distinct_colours(snap(name)), 12) << name << " is drawn, not black";
}

// F5 in the free game shows its task screen, which offers the courses.
TEST_F(FirstDay, FFiveShowsTheTaskScreenInTheFreeGame) {
  for (int course : {0}) {
    const auto result = run(first_day(0, course, true));
    EXPECT_EQ(result.exit_code, 3) << result.output;
    const Image standby = snap("standby"), task = snap("f5");
    EXPECT_GT(distinct_colours(task), 12) << course;
    EXPECT_GT(ndv_program::NdvProgramTest::differing_pixels(standby, task, 0, 0, 799, 599), 100000) << course;
    for (const auto& dir : fs::directory_iterator(folder_))
      if (dir.is_directory() && dir.path().filename() != "GFX" && dir.path().filename() != "snaps") fs::remove_all(dir);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScenario, FirstDay,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}, std::pair{3, 0},
                                           std::pair{4, 0}, std::pair{5, 0}, std::pair{6, 0}, std::pair{7, 0},
                                           std::pair{8, 0}, std::pair{9, 0}, std::pair{10, 0}, std::pair{11, 0}));

}  // namespace
