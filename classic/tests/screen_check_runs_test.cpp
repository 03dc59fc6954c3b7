// The screen check (screen_check.h) over random keys: the Vale with a hero
// HEROGN made, and the random adventure caveforg made, each from the front
// menu with a few fixed seeds. CLASSIC_SCREEN_CHECK_KEYS (keys a seed) and
// CLASSIC_SCREEN_CHECK_SEEDS (the first seed, and how many from it, as
// "FIRST,COUNT") run it longer, for instance 20 seeds from 100 of 50,000 keys:
//   CLASSIC_SCREEN_CHECK_KEYS=50000 CLASSIC_SCREEN_CHECK_SEEDS=100,20
//   build/classic-build/classic_tests --gtest_filter='ScreenCheck*'
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "classic/tests/program_runs.h"
#include "classic/tests/screen_check.h"

namespace {

using namespace classic::testing;

int env_number(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

class ScreenCheckRunTest : public ValeHeroTest {
 protected:
  // The game from the front menu on Bjorn's save with `keys`, checked before
  // every key it reads; a fault ends the run at once and is told. The keys
  // the program read.
  long play_checked(const std::string& keys) {
    write_file(folder_ / "keys.txt", keys);
    const fs::path report = folder_.string() + ".screen";
    fs::remove(report);
    // The run ends when the keys are over (3) or when the player left the
    // front menu after his hero's death (0).
    int code = -1;
    EXPECT_EXIT(play_here(report),
                [&code](int status) { return WIFEXITED(status) && ((code = WEXITSTATUS(status)) == 3 || code == 0); },
                "");
    const std::string told = read_file(report);
    fs::remove(report);
    EXPECT_FALSE(told.empty()) << "the run told nothing; exit code " << code;
    EXPECT_EQ(told.rfind("checked", 0), 0u) << told;
    if (told.rfind("checked", 0) != 0) return -1;
    long commands = 0, waits = 0, read = 0;
    std::sscanf(told.c_str(), "checked %ld commands, %ld waits, %ld keys", &commands, &waits, &read);
    commands_checked_ += commands;
    waits_checked_ += waits;
    keys_read_ += read;
    return read;
  }

  [[noreturn]] void play_here(const fs::path& report) {
    static ScreenCheck* check = nullptr;
    static fs::path report_path;
    check = new ScreenCheck(folder_);
    report_path = report;
    std::atexit([] {
      write_file(report_path, "checked " + std::to_string(check->commands_checked()) + " commands, " +
                                  std::to_string(check->waits_checked()) + " waits, " +
                                  std::to_string(check->keys_read()) + " keys\n");
    });
    play_looked_at(folder_, "BJORN", [] {
      const std::string fault = check->at_key_read();
      if (fault.empty()) return;
      write_file(report_path, "fault: " + fault);
      std::_Exit(70);
    });
  }

  // Into the game past the adventure's welcome, then each seed's keys: when
  // the hero falls and the player leaves, the game starts again from the same
  // folder with more keys of the seed, until the seed's keys are read.
  void run_seeds(std::vector<uint32_t> seed_list, int keys_default) {
    const long keys = env_number("CLASSIC_SCREEN_CHECK_KEYS", keys_default);
    if (const char* value = std::getenv("CLASSIC_SCREEN_CHECK_SEEDS"); value && *value) {
      const std::string text = value;
      const uint32_t first = uint32_t(std::stoul(text));
      const int count = text.find(',') == std::string::npos ? 1 : std::stoi(text.substr(text.find(',') + 1));
      seed_list.clear();
      for (int i = 0; i < count; ++i) seed_list.push_back(first + uint32_t(i));
    }
    const int seeds = int(seed_list.size());
    const fs::path start = folder_.string() + ".start";
    fs::remove_all(start);
    fs::copy(folder_, start, fs::copy_options::recursive);
    for (uint32_t seed : seed_list) {
      long read = 0;
      for (uint32_t session = 0; read < keys; ++session) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", session " + std::to_string(session));
        fs::remove_all(folder_);
        fs::copy(start, folder_, fs::copy_options::recursive);
        const long got = play_checked("{F4}{wait 50}" + std::string(8, ' ') + "{wait 50}" +
                                      random_play_keys(seed * 1000003u + session, int(keys - read)));
        if (got < 0 || HasFailure()) break;
        read += std::max(got, 50L);
      }
    }
    fs::remove_all(start);
    std::printf("screen check: %d seeds of %ld keys: %ld keys read, %ld commands and %ld waiting messages checked\n",
                seeds, keys, keys_read_, commands_checked_, waits_checked_);
    EXPECT_GT(commands_checked_, seeds * keys / 40) << "a run that reaches the turn loop seldom did not play";
  }

  long commands_checked_ = 0, waits_checked_ = 0, keys_read_ = 0;
};

// Beside the first seeds, those that found a fault: 2, 5, 19, 20 and 22 a
// creature drawn over the hero on his cell as it attacked, 123 a slanting step
// off a page's corner that left him on the frame; 39, 61 and 136 the hero's
// cell read under the box of the things here and while he picked up in a
// direction.
TEST_F(ScreenCheckRunTest, TheValeOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  run_seeds({1, 2, 3, 4, 5, 19, 20, 22, 39, 61, 123, 136}, 5000);
}

TEST_F(ScreenCheckRunTest, TheRandomAdventureOverRandomKeys) {
  fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
  copy_game_data(folder_);
  auto made = run("caveforg", "", {{"NDV_CLOCK", "2000-01-01T10:20:30"}});
  ASSERT_EQ(made.exit_code, 0) << made.output;
  ASSERT_EQ(run("HEROGN.EXE", "2Bjorn{Enter}111{Enter}x").exit_code, 0);
  music_off();
  // 185 read the hero's cell while he picked up in a direction in a shop.
  run_seeds({11, 12, 13, 185}, 5000);
}

}  // namespace
