// The level change's files written as one, on a booted headless machine: the
// machine switched off or the disk full at every file-changing call around the
// change's commit and at calls spread over the rest, then the next start's
// settling, leaves every file whole old or whole new, and gold dropped before
// the change lies on the ground or in the purse, never both. A mark damaged since its commit is settled by what it still
// names, and blocks nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/game_state.h"
#include "classic/core/hero_record.h"
#include "classic/core/level_commit.h"
#include "classic/core/level_pages.h"
#include "classic/core/level_record.h"
#include "classic/core/map_stuff.h"
#include "classic/core/page_crossing.h"
#include "classic/places/locations.h"
#include "classic/program/overlay_ops.h"
#include "classic/program/key_dispatch.h"
#include "classic/program/turn_loop.h"
#include "classic/tests/damaged_copies.h"
#include "classic/tests/folder_files.h"
#include "platform/dos/dos_internal.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/kill_points.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

using testing::differing;

constexpr uint8_t kGoldOnTheGround = 9;

class LevelChangeTest : public pc::testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    HeroRecord h;
    h.name = "Bjorn";
    h.adventure_base = "C:\\ADV";
    h.level_name = "LV1";
    h.x = h.y = 10;
    h.page_col = h.page_row = 1;
    h.gold = 110;
    std::string save(kHeroRecordBytes, '\0');
    encode_hero(h, reinterpret_cast<uint8_t*>(save.data()));
    std::string level(kCaveRecordBytes, '\0');
    LevelRecord rec;
    rec.set_page_grid(1, 1);  // a cave of one page
    encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    old_ = {{"HERO.NVS", save},
            {"LV1.CVE", level},
            {"LV1.SMB", std::string(kObjectFileRecords * kMapStuffBytes, '\0')},
            {"LV1.MAP", std::string(2 * kPageBytes, ' ')},
            {"NOTEBOOK.NDV", "NOTES\n"},
            {"$$$.NDV", "HERO.NVS\r\nHERO.NVS\r\n"},  // the hero handed over to the game
            {"ADV.CRD", std::string(3 * kCrdRecordBytes, 'o')},
            {"NDVWORK.CRD", std::string(3 * kCrdRecordBytes, 'n')}};
  }

  // The drive as a program finds it at its start: a child process that played
  // on it read the drive's notices of changed names that this process shares,
  // so its table of names is forgotten.
  void forget_the_drive() { pc::drive_reset(drive().string()); }
  // The drive holds the old files and nothing else; the game's state is fresh.
  void start_afresh() {
    forget_the_drive();
    pc::dos_fcloseall();
    for (RecordFile* f : {&files.save, &files.level, &files.objects, &files.creatures}) record_close(*f);
    for (const auto& entry : std::filesystem::directory_iterator(drive())) std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : old_) testing::write_file(drive() / name, bytes);
    game = GameState{};
    hero = HeroRecord{};
    files = SessionFiles{};
    map_stuff = MapStuffTable{};
    level_view = LevelView{};
    cnf = CnfRecord{};
    cnf.game_path = "C:\\";
    cnf.explored_maps = 1;
    level_commit_state = LevelCommitState{};
  }

  // The hero and his level loaded, the adventure's creatures at work, and 50
  // gold dropped on the level, a cell changed and a row of it seen.
  void play_a_little() {
    game.save_name = save_;
    ASSERT_TRUE(ovl_load_save());
    ASSERT_TRUE(ovl_load_level());
    ASSERT_TRUE(record_open(files.creatures, "NDVWORK.CRD", kCrdRecordBytes));
    hero.gold = uint16_t(hero.gold - 50);
    add_map_stuff(kGoldOnTheGround, 1, 1, 10, 10, 50);
    set_page_cell(1, 1, 5, 5, '#');
    blank_remembered_view();
    level_view.remembered[3] = std::string(40, 'x');
  }
  // A house's door as the game takes it, after a little play: the place
  // noted as the hero steps on the door, the change opened, the seen page,
  // the map stuff, the new level's name and place, then the hero and the
  // level left.
  void change_level() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    set_current_place("!");
    begin_level_change();
    save_seen_page();
    save_map_stuff();
    hero.level_name = "LV2";
    set_current_place("SHOP1");
    write_level_change();
  }

  // Every file of the drive, by name.
  std::map<std::string, std::string> drive_files() { return testing::folder_files(drive()); }
  // The gold in the purse of the saved hero and the gold on the ground.
  static std::pair<int, int> gold(std::map<std::string, std::string>& f) {
    if (f["HERO.NVS"].size() != kHeroRecordBytes || f["LV1.SMB"].size() != kObjectFileRecords * kMapStuffBytes)
      return {-1, -1};
    const HeroRecord h = decode_hero(reinterpret_cast<const uint8_t*>(f["HERO.NVS"].data()));
    int ground = 0;
    for (int i = 1; i < kObjectFileRecords; ++i) {
      const MapStuff m =
          decode_map_stuff(reinterpret_cast<const uint8_t*>(f["LV1.SMB"].data()) + i * kMapStuffBytes);
      if (m.kind == kGoldOnTheGround) ground += m.value;
    }
    return {h.gold, ground};
  }

  // `save` on a disk that fails by `plan`, from the old files, as a program
  // of its own in a child process: it ends as the game's error stop ends it,
  // or as the save ends.
  void save_on_failing_disk(const std::function<void()>& save, const pc::FileFaultPlan& plan) {
    start_afresh();
    EXPECT_EXIT(
        {
          pc::set_file_fault_plan(plan);
          save();
          pc::exit_program(0);
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 2); }, "");
  }
  // The next start's settling, on the files as a child left them.
  void next_start() {
    forget_the_drive();
    level_commit_state = LevelCommitState{};
    settle_level_change();
  }
  // The file-changing calls of `save` without a fault; the drive then holds
  // the new state.
  long calls_of(const std::function<void()>& save) {
    start_afresh();
    pc::set_file_fault_plan({});
    save();
    pc::clear_file_fault_plan();
    pc::dos_fcloseall();
    return pc::file_changes_counted();
  }
  // The drive a kill leaves right after the change's commit, before any
  // rename: switched off at the first call after which the mark is found
  // (under its own name, or the going name it takes next).
  std::map<std::string, std::string> killed_right_after_the_commit(const std::function<void()>& save) {
    long committed = -1, low = 0, high = calls_of(save) - 1;
    while (low <= high) {
      const long at = (low + high) / 2;
      save_on_failing_disk(save, {.at = at, .fault = pc::FileFault::kSwitchedOff});
      const auto files = drive_files();
      if (files.count("LEVEL.MRK") || files.count("LEVEL.MR~")) {
        committed = at;
        high = at - 1;
      } else {
        low = at + 1;
      }
    }
    EXPECT_GE(committed, 0) << "no kill left the mark";
    if (committed >= 0) save_on_failing_disk(save, {.at = committed, .fault = pc::FileFault::kSwitchedOff});
    return drive_files();
  }

  // Runs `save` whole, then on a disk that fails at its file-changing calls
  // (every call from a little before the commit to a little after the set is
  // in place, and every third of the rest), each followed by the next
  // start's settling: every file is whole old or whole new, the gold dropped
  // lies on the ground or is in the purse, never both, and no work file or
  // mark is left. Switched off, the old state keeps up to the call that puts
  // the mark in place and the new one follows it. The number of calls and
  // the number of the mark's call.
  struct Faults {
    long calls = 0;
    long commit = -1;
  };
  Faults fault_at_every_call(const std::function<void()>& save) {
    Faults out;
    out.calls = calls_of(save);
    if (HasFatalFailure()) return out;  // the caller asserts that none came
    const auto commits = pc::testing::commits_of(pc::file_names_changed(), {"LEVEL.MRK"}, out.calls);
    EXPECT_EQ(commits.size(), 1u) << "one commit";
    if (commits.empty()) return out;
    out.commit = commits.front().marked;
    auto changed = drive_files();
    changed.erase("NDV.SWP");  // quitting's mark, written once all is saved
    EXPECT_EQ(changed.size(), old_.size());
    EXPECT_EQ(gold(changed), std::make_pair(60, 50));

    for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
      for (const long at : pc::testing::kill_points(0, out.calls, commits, 3, 3)) {
        SCOPED_TRACE(std::string(fault == pc::FileFault::kSwitchedOff ? "switched off" : "disk full") + " at call " +
                     std::to_string(at) + " of " + std::to_string(out.calls));
        save_on_failing_disk(save, {.at = at, .fault = fault});
        next_start();
        auto after = drive_files();
        after.erase("NDV.SWP");
        const bool old_state = differing(after, old_).empty();
        if (fault == pc::FileFault::kSwitchedOff) {
          EXPECT_EQ(old_state, at <= out.commit) << "the mark put in place at " << out.commit;
        }
        if (old_state) {
          EXPECT_EQ(gold(after), std::make_pair(110, 0));
        } else {
          EXPECT_EQ(differing(after, changed), "") << "neither the old files nor the new";
          EXPECT_EQ(gold(after), std::make_pair(60, 50));
        }
      }
    }
    return out;
  }
  // A step east off the first page after a little play.
  void cross_page() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    hero.x = 41;
    cross_page_edge();
  }
  // Q and yes after a little play.
  void quit() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    quit_and_save();
  }

  std::map<std::string, std::string> old_;
  // The hero's save.
  std::string save_ = "HERO.NVS";
};

TEST_F(LevelChangeTest, AFaultAtEveryCallLeavesTheWholeOldStateOrTheWholeNew) {
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(change_level());
  pc::dos_fcloseall();
  auto changed = drive_files();
  for (const auto& [name, bytes] : old_) {
    if (name.find("CRD") == std::string::npos && name != "$$$.NDV") {
      EXPECT_NE(changed[name], bytes) << name << " is not written";
    }
  }
  EXPECT_EQ(changed["NOTEBOOK.NDV"], "SHOP1\r\n") << "the note goes with the save";

  const Faults faults = fault_at_every_call([this] { change_level(); });

  ASSERT_FALSE(HasFatalFailure());
  // The list and a work copy of each of the five files come before the
  // mark; after its rename the five are put in place.
  EXPECT_GE(faults.calls, 1 + 5 + 1 + 5 + 1);
  EXPECT_GE(faults.commit, 1 + 5);
  EXPECT_LT(faults.commit, faults.calls - 5);
}

// A page crossing saves the page left with the hero, so that a kill later
// never finds the gold dropped both on the ground and in the purse; quitting
// saves the adventure's creatures with them. A fault at any call of either
// leaves the whole old state or the whole new.
TEST_F(LevelChangeTest, PageCrossingsAndQuittingSaveAsOne) {
  const Faults crossing = fault_at_every_call([this] { cross_page(); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(crossing.commit, 1 + 5);

  const Faults quitting = fault_at_every_call([this] { quit(); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_GE(quitting.commit, 1 + 6);
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(quit());
  pc::dos_fcloseall();
  EXPECT_EQ(drive_files()["ADV.CRD"], std::string(3 * kCrdRecordBytes, 'n').replace(0, kCrdRecordBytes, kCrdRecordBytes, 'o'))
      << "records 1 and 2 come from the working file";
}

// A mark damaged after its commit (cut short anywhere, its bytes changed at
// random, naming the game's own files) leaves the change whole old (or, where
// the damage left it exactly of its form and every file as it measured,
// whole new): never some files of each. Nothing outside the change is
// touched, the settling says when it kept the old, and the mark goes, so that
// the next change is never blocked by it.
TEST_F(LevelChangeTest, ADamagedMarkKeepsTheWholeOldChangeAndGoes) {
  const auto committed = killed_right_after_the_commit([this] { change_level(); });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(committed.count("LEVEL.MRK"));
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(change_level());
  pc::dos_fcloseall();
  const auto changed = drive_files();
  const std::string good = committed.at("LEVEL.MRK");
  ASSERT_NE(good.find("END"), std::string::npos) << good;

  std::vector<std::string> marks = testing::damaged_copies(good, 59);
  for (const char* own : {"C:\\NDV.CNF\r\nEND\r\n", "C:\\LEVEL.MRK\r\nC:\\NDV.PLD\r\nEND\r\n", "C:\\CON.NVS\r\nEND\r\n"})
    marks.push_back(own);
  marks.push_back(good);
  const std::map<std::string, std::string> outside = {
      {"NDV.CNF", "the configuration"}, {"NDV.CN$", "not the configuration"}, {"NDV.PLD", "Bjorn\r\n"},
      {"NDV.PL$", "KISSA\r\n"}};
  for (size_t i = 0; i < marks.size(); ++i) {
    SCOPED_TRACE("mark " + std::to_string(i) + ": " + ::testing::PrintToString(marks[i]));
    start_afresh();
    for (const auto& [name, bytes] : committed) testing::write_file(drive() / name, bytes);
    for (const auto& [name, bytes] : outside) testing::write_file(drive() / name, bytes);
    testing::write_file(drive() / "LEVEL.MRK", marks[i]);
    const bool kept_old = settle_level_change().old_set_kept();
    auto after = drive_files();
    EXPECT_FALSE(after.count("LEVEL.MRK"));
    for (const auto& [name, bytes] : outside) EXPECT_EQ(after[name], bytes) << name;
    bool all_old = true, all_new = true;
    for (const auto& [name, bytes] : old_) {
      all_old = all_old && after[name] == bytes;
      all_new = all_new && after[name] == changed.at(name);
    }
    EXPECT_TRUE(all_old || all_new) << "some files of the change old, some new";
    EXPECT_EQ(kept_old, !all_new);
    // Nothing but the change's files, and the work files of those it could
    // not name, is ever there.
    for (const auto& [name, bytes] : after)
      EXPECT_TRUE(old_.count(name) || outside.count(name) || committed.count(name)) << name;
    if (i + 1 == marks.size()) {
      EXPECT_EQ(differing(after, changed), differing(outside, {})) << "the whole mark";
      EXPECT_FALSE(kept_old);
    }
  }
}

// The save a page crossing writes holds the hero where the crossing put him:
// a step east off the level's only page leaves him at its last column, never
// at the column past it that no page holds.
TEST_F(LevelChangeTest, APageCrossingSavesTheHeroWhereHeStands) {
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(cross_page());
  pc::dos_fcloseall();
  auto after = drive_files();
  ASSERT_EQ(after["HERO.NVS"].size(), kHeroRecordBytes);
  const HeroRecord saved = decode_hero(reinterpret_cast<const uint8_t*>(after["HERO.NVS"].data()));
  EXPECT_EQ(hero.x, 40);
  EXPECT_EQ(std::make_tuple(saved.x, saved.y, saved.page_col, saved.page_row),
            std::make_tuple(hero.x, hero.y, hero.page_col, hero.page_row));
}

// A save of the player's own naming whose plain work name is his level's
// ("LV1.CVF" beside "LV1.CVE"): each has a work file of its own, and a level
// change writes what it writes for a save named otherwise.
TEST_F(LevelChangeTest, ASaveNamedLikeItsLevelHasAWorkFileOfItsOwn) {
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(change_level());
  pc::dos_fcloseall();
  auto expected = drive_files();
  expected["LV1.CVF"] = expected.at("HERO.NVS");
  expected.erase("HERO.NVS");
  old_["LV1.CVF"] = old_.at("HERO.NVS");
  old_.erase("HERO.NVS");
  save_ = "LV1.CVF";
  start_afresh();
  ASSERT_NO_FATAL_FAILURE(change_level());
  pc::dos_fcloseall();
  EXPECT_EQ(differing(drive_files(), expected), "");
}

TEST(LevelCommitNames, TheLastCharacterOfTheExtensionBecomesADollar) {
  const std::pair<const char*, const char*> cases[] = {{"HERO.NVS", "HERO.NV$"},
                                                       {"C:\\ADV\\LV1.CVE", "C:\\ADV\\LV1.CV$"},
                                                       {"C:\\ADV.X\\LEVEL", "C:\\ADV.X\\LEVEL.$"},
                                                       {"NAME.", "NAME.$"}};
  for (const auto& [file, work] : cases) EXPECT_EQ(pc::work_file_name(file), work) << file;
}

}  // namespace
}  // namespace classic
