// The screen check (screen_check.h) over random keys, each run from the front
// menu with a few fixed seeds: the Vale with a hero HEROGN made, and the random
// adventure caveforg made, from where the hero begins; and both from saves
// placed in each dungeon level and building, made by walking the hero there
// with the game's keys and saving (walk_there.h). The runs from those saves
// also save and load: a seed's keys go in sessions, each ended with a quit
// that saves, and the next session loads the save and is checked to find the
// hero and his level as the quit left them.
//
// CLASSIC_SCREEN_CHECK_KEYS (keys a seed, from each start) and
// CLASSIC_SCREEN_CHECK_SEEDS (the first seed, and how many from it, as
// "FIRST,COUNT") run it longer, for instance 20 seeds from 100 of 50,000 keys:
//   CLASSIC_SCREEN_CHECK_KEYS=50000 CLASSIC_SCREEN_CHECK_SEEDS=100,20
//   build/classic-build/classic_tests --gtest_filter='ScreenCheck*'
// Each test prints its reach: the share of the keys read in each place.
// CLASSIC_SCREEN_CHECK_KEEP names a folder where the drive of each session
// that found a fault is kept as it was before the session, with its keys, to
// play it again with the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "classic/tests/program_runs.h"
#include "classic/tests/screen_check.h"
#include "classic/tests/walk_there.h"

namespace {

using namespace classic::testing;

int env_number(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value && *value ? std::atoi(value) : otherwise;
}

class ScreenCheckRunTest : public ValeHeroTest {
 protected:
  void TearDown() override {
    print_reach();
    ValeHeroTest::TearDown();
  }

  // A hero HEROGN made for the random adventure caveforg made.
  void make_random_adventure_hero() {
    fs::copy_file(fs::path(NDV_CLASSIC_DIR) / "PKUNZIP.EXE", folder_ / "PKUNZIP.EXE");
    copy_game_data(folder_);
    auto made = run("caveforg", "", {{"NDV_CLOCK", "2000-01-01T10:20:30"}});
    ASSERT_EQ(made.exit_code, 0) << made.output;
    ASSERT_EQ(run("HEROGN.EXE", "2Bjorn{Enter}111{Enter}x").exit_code, 0);
    music_off();
  }

  struct Session {
    long keys_read = -1;
    bool saved = false, died = false;
  };
  // The game from the front menu on Bjorn's save with `keys`, checked before
  // every key it reads; a fault ends the run at once and is told. After a
  // session that saved, the state it saved is expected at the load.
  Session play_checked(const std::string& keys) {
    write_file(folder_ / "keys.txt", keys);
    const fs::path report = folder_.string() + ".screen", saved = folder_.string() + ".saved";
    fs::remove(report);
    // The run ends when the keys are over (3), or when the player quit or
    // left the front menu after his hero's death (0).
    int code = -1;
    EXPECT_EXIT(play_here(report, saved),
                [&code](int status) { return WIFEXITED(status) && ((code = WEXITSTATUS(status)) == 3 || code == 0); },
                "");
    const std::string told = read_file(report);
    fs::remove(report);
    EXPECT_FALSE(told.empty()) << "the run told nothing; exit code " << code;
    EXPECT_EQ(told.rfind("checked", 0), 0u) << told;
    if (told.rfind("checked", 0) != 0) return {};
    long commands = 0, waits = 0, read = 0, loads = 0;
    int state = 0;
    std::sscanf(told.c_str(), "checked %ld commands, %ld waits, %ld keys, %ld loads, session %d", &commands, &waits,
                &read, &loads, &state);
    commands_checked_ += commands;
    loads_checked_ += loads;
    waits_checked_ += waits;
    keys_read_ += read;
    for (size_t at = told.find("\nreach "); at != std::string::npos; at = told.find("\nreach ", at + 1)) {
      const size_t number = at + 7, space = told.find(' ', number), end = told.find('\n', number);
      reach_[told.substr(space + 1, end - space - 1)] += std::stol(told.substr(number, space - number));
    }
    return {read, state == classic::kQuit, state == classic::kHeroDied};
  }

  [[noreturn]] void play_here(const fs::path& report, const fs::path& saved) {
    static ScreenCheck* check = nullptr;
    static fs::path report_path, saved_path;
    check = new ScreenCheck(folder_);
    report_path = report;
    saved_path = saved;
    if (fs::exists(saved)) {
      check->expect_after_load(read_file(saved));
      fs::remove(saved);
    }
    std::atexit([] {
      std::string told = "checked " + std::to_string(check->commands_checked()) + " commands, " +
                         std::to_string(check->waits_checked()) + " waits, " + std::to_string(check->keys_read()) +
                         " keys, " + std::to_string(check->loads_checked()) + " loads, session " +
                         std::to_string(classic::game.session_state) + "\n";
      for (const auto& [place, keys] : check->reach()) told += "reach " + std::to_string(keys) + " " + place + "\n";
      write_file(report_path, told);
      if (classic::game.session_state == classic::kQuit && !check->state_at_quit().empty())
        write_file(saved_path, check->state_at_quit());
    });
    play_looked_at(folder_, "BJORN", [] {
      const std::string fault = check->at_key_read();
      if (fault.empty()) return;
      write_file(report_path, "fault: " + fault);
      std::_Exit(70);
    });
  }

  // A seed and the keys it plays from each start.
  struct Seed {
    uint32_t seed;
    long keys;
  };
  static std::vector<Seed> seeds(std::initializer_list<uint32_t> list, long keys) {
    std::vector<Seed> out;
    for (uint32_t seed : list) out.push_back({seed, keys});
    return out;
  }
  // The seeds of the test, or those CLASSIC_SCREEN_CHECK_SEEDS names with the
  // keys of CLASSIC_SCREEN_CHECK_KEYS.
  static std::vector<Seed> seeds_or_asked(std::vector<Seed> seed_list) {
    if (const char* value = std::getenv("CLASSIC_SCREEN_CHECK_SEEDS"); value && *value) {
      const std::string text = value;
      const uint32_t first = uint32_t(std::stoul(text));
      const int count = text.find(',') == std::string::npos ? 1 : std::stoi(text.substr(text.find(',') + 1));
      seed_list.clear();
      for (int i = 0; i < count; ++i) seed_list.push_back({first + uint32_t(i), 5000});
    }
    for (Seed& s : seed_list) s.keys = env_number("CLASSIC_SCREEN_CHECK_KEYS", int(s.keys));
    return seed_list;
  }

  // Into the game past the adventure's welcome, then each seed's keys from
  // the save in the folder: when the hero falls and the player leaves, the
  // game starts again from that save with more keys of the seed, until the
  // seed's keys are read. With `saves`, the keys go in sessions of a few
  // hundred to two thousand, each ended with a quit that saves, and the next
  // session goes on from what the last one left. The folder is left as it was.
  void run_seeds(std::vector<Seed> seed_list, bool saves = false) {
    seed_list = seeds_or_asked(seed_list);
    const long commands_before = commands_checked_;
    long keys_asked = 0;
    const pc::testing::ScratchPath start(folder_.string() + ".start");
    fs::copy(folder_, start, fs::copy_options::recursive);
    for (const auto& [seed, keys] : seed_list) {
      start_again(start);
      keys_asked += keys;
      std::mt19937 lengths(seed);
      long read = 0;
      for (uint32_t session = 0; read < keys; ++session) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", session " + std::to_string(session));
        const long length = saves ? std::min<long>(keys - read, 300 + long(lengths() % 1700)) : keys - read;
        const fs::path before = folder_.string() + ".before";
        if (keep_) {
          fs::remove_all(before);
          fs::copy(folder_, before, fs::copy_options::recursive);
        }
        const Session played =
            play_checked(kIntoTheGame + random_play_keys(seed * 1000003u + session, int(length), saves) +
                         (saves ? kQuitWithSave : ""));
        if (keep_) {
          if (played.keys_read < 0) keep(before, "seed" + std::to_string(seed) + "-session" + std::to_string(session));
          fs::remove_all(before);
        }
        // A fault ends the seed; the next seed plays on.
        if (played.keys_read < 0) break;
        // The keys after a death are lost with the session: a seed plays as
        // many keys as the game read.
        read += saves && !played.died ? length : std::max(played.keys_read, 50L);
        // A fallen hero's game starts again from the start; without saves
        // every session does.
        if (played.died || !saves) start_again(start);
      }
    }
    start_again(start);
    runs_ += long(seed_list.size());
    keys_asked_ += keys_asked;
    EXPECT_GT(commands_checked_ - commands_before, keys_asked / 40)
        << "a run that reaches the turn loop seldom did not play";
  }

  // The drive a session that found a fault began with, and its keys, kept in
  // CLASSIC_SCREEN_CHECK_KEEP.
  void keep(const fs::path& before, const std::string& name) {
    const fs::path kept = fs::path(keep_) / name;
    fs::remove_all(kept);
    fs::create_directories(kept.parent_path());
    fs::copy(before, kept, fs::copy_options::recursive);
    fs::copy_file(folder_ / "keys.txt", kept / "keys.txt", fs::copy_options::overwrite_existing);
    std::printf("the drive before the session and its keys are kept in %s\n", kept.c_str());
  }

  // The folder as `start` holds it, and no save expected at the next load.
  void start_again(const fs::path& start) {
    fs::remove_all(folder_);
    fs::copy(start, folder_, fs::copy_options::recursive);
    fs::remove(folder_.string() + ".saved");
  }

  // The walk to `place` from where the save has him, and the seeds from there.
  void run_seeds_at(const std::string& place, const std::vector<Seed>& seed_list) {
    ASSERT_NO_FATAL_FAILURE(walk_there(folder_, "BJORN", place));
    run_seeds(seed_list, true);
  }

  // The seeds from each of the buildings, each walked to from where the save
  // has the hero outside.
  void run_seeds_in(std::initializer_list<const char*> buildings, const std::vector<Seed>& seed_list) {
    const pc::testing::ScratchPath outside(folder_.string() + ".outside");
    fs::copy(folder_, outside, fs::copy_options::recursive);
    for (const char* building : buildings) {
      SCOPED_TRACE(building);
      fs::remove_all(folder_);
      fs::copy(outside, folder_, fs::copy_options::recursive);
      ASSERT_NO_FATAL_FAILURE(run_seeds_at(building, seed_list));
    }
  }

  void print_reach() const {
    if (reach_.empty()) return;
    std::printf(
        "screen check: %ld runs of %ld keys: %ld keys read, %ld commands, %ld waiting messages and %ld loads checked\n",
        runs_, runs_ ? keys_asked_ / runs_ : 0, keys_read_, commands_checked_, waits_checked_, loads_checked_);
    long in_play = 0;
    for (const auto& [place, read] : reach_) in_play += read;
    for (const auto& [place, read] : reach_)
      std::printf("  %-14s %6.2f%% of the keys read in play (%ld)\n", place.c_str(),
                  100.0 * double(read) / double(in_play), read);
  }

  const char* keep_ = std::getenv("CLASSIC_SCREEN_CHECK_KEEP");
  long commands_checked_ = 0, waits_checked_ = 0, keys_read_ = 0, loads_checked_ = 0, runs_ = 0, keys_asked_ = 0;
  std::map<std::string, long> reach_;
};

// Beside the first seeds, those that found a fault: 2, 5, 19, 20 and 22 a
// creature drawn over the hero on his cell as it attacked, 123 a slanting step
// off a page's corner that left him on the frame; 39, 61 and 136 the hero's
// cell read under the box of the things here and while he picked up in a
// direction.
TEST_F(ScreenCheckRunTest, TheValeOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  run_seeds(seeds({1, 2, 3, 4, 5, 19, 20, 22, 39, 61, 123, 136}, 5000));
}

// 1112 took a message written again in the same words, over a history of
// them, for one that had stayed (in its fourth session).
TEST_F(ScreenCheckRunTest, TheValesRepeatedMessageOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  run_seeds(seeds({1112}, 30000));
}

// Seeds that found the hero off his page while "Map of this module ends here."
// waited, after a slanting step off the page's north-west (122, 2015) or
// north-east (1074) corner.
TEST_F(ScreenCheckRunTest, TheValesPageCornersOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  run_seeds(seeds({122, 1074, 2015}, 30000));
}

TEST_F(ScreenCheckRunTest, TheValesDungeonOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  // From the first level, 5007 found the hero hidden under a creature that
  // died on his cell, while its death was told (in its ninth session).
  std::vector<Seed> first = seeds({1, 2}, 3000);
  first.push_back({5007, 12000});
  for (const char* level : {"VALE1", "VALE2", "VALE3"}) {
    SCOPED_TRACE(level);
    ASSERT_NO_FATAL_FAILURE(run_seeds_at(level, level == std::string("VALE1") ? first : seeds({1, 2}, 3000)));
  }
}

TEST_F(ScreenCheckRunTest, TheValesBuildingsOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_hero());
  run_seeds_in({"VALEBAR", "VALESTOR", "VALESMTH", "VALEARMR", "VALEOFF", "VALETMPL"}, seeds({1, 2}, 3000));
}

TEST_F(ScreenCheckRunTest, TheRandomAdventureOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_random_adventure_hero());
  // 185 read the hero's cell while he picked up in a direction in a shop.
  run_seeds(seeds({11, 12, 13, 185}, 5000));
}

TEST_F(ScreenCheckRunTest, TheRandomAdventuresBuildingsOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_random_adventure_hero());
  run_seeds_in({"RNDALCH", "RNDHOME", "RNDTW", "RNDARM", "RNDWEAP", "RNDTR"}, seeds({1, 2}, 3000));
}

// The dungeon's levels from the first to the last, in three tests: each walks
// down from the village and plays from every level of its third.
class ScreenCheckLevelsTest : public ScreenCheckRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScreenCheckLevelsTest, TheRandomAdventuresLevelsOverRandomKeys) {
  ASSERT_NO_FATAL_FAILURE(make_random_adventure_hero());
  const int first = GetParam();
  for (int level = 1; level < first; ++level)
    ASSERT_NO_FATAL_FAILURE(walk_there(folder_, "BJORN", "RNDLV" + std::to_string(level)));
  for (int level = first; level < first + 6; ++level) {
    SCOPED_TRACE("RNDLV" + std::to_string(level));
    ASSERT_NO_FATAL_FAILURE(run_seeds_at("RNDLV" + std::to_string(level), seeds({1, 2}, 3000)));
  }
}

INSTANTIATE_TEST_SUITE_P(ScreenCheck, ScreenCheckLevelsTest, ::testing::Values(1, 7, 13),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "FromLevel" + std::to_string(info.param);
                         });

}  // namespace
