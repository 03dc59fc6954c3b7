// The level change's files written as one, on a booted headless machine: a
// stop at every step of the change, then the next start's settling, leaves
// every file whole old or whole new, and gold dropped before the change lies on
// the ground or in the purse, never both.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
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
#include "classic/program/turn_loop.h"
#include "platform/pc.h"
#include "platform/tests/test_machine.h"

namespace classic {
namespace {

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
    encode_level(rec, reinterpret_cast<uint8_t*>(level.data()), level.size());
    old_ = {{"HERO.NVS", save},
            {"LV1.CVE", level},
            {"LV1.SMB", std::string(kObjectFileRecords * kMapStuffBytes, '\0')},
            {"LV1.MAP", std::string(2 * kPageBytes, ' ')},
            {"NOTEBOOK.NDV", "NOTES\n"},
            {"ADV.CRD", std::string(3 * kCrdRecordBytes, 'o')},
            {"NDVWORK.CRD", std::string(3 * kCrdRecordBytes, 'n')}};
  }

  // The drive holds the old files and nothing else; the game's state is fresh.
  void start_afresh(int stop_at) {
    pc::dos_fcloseall();
    for (RecordFile* f : {&files.save, &files.level, &files.objects, &files.creatures}) record_close(*f);
    for (const auto& entry : std::filesystem::directory_iterator(drive())) std::filesystem::remove_all(entry.path());
    for (const auto& [name, bytes] : old_) std::ofstream(drive() / name, std::ios::binary) << bytes;
    game = GameState{};
    hero = HeroRecord{};
    files = SessionFiles{};
    map_stuff = MapStuffTable{};
    level_view = LevelView{};
    cnf = CnfRecord{};
    cnf.game_path = "C:\\";
    cnf.explored_maps = 1;
    level_commit_state = LevelCommitState{};
    level_commit_state.stop_at = stop_at;
  }

  // The hero and his level loaded, the adventure's creatures at work, and 50
  // gold dropped on the level, a cell changed and a row of it seen.
  void play_a_little() {
    game.save_name = "HERO.NVS";
    ASSERT_TRUE(ovl_load_save());
    ASSERT_TRUE(ovl_load_level());
    ASSERT_TRUE(record_open(files.creatures, "NDVWORK.CRD", kCrdRecordBytes));
    hero.gold = uint16_t(hero.gold - 50);
    add_map_stuff(kGoldOnTheGround, 1, 1, 10, 10, 50);
    set_page_cell(1, 1, 5, 5, '#');
    blank_remembered_view();
    level_view.remembered[3] = std::string(40, 'x');
  }
  // A house's door as the game takes it, after a little play: the change
  // opened, the seen page, the map stuff, the new level's name and place, then
  // the hero and the level left.
  void change_level() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    if (!begin_level_change()) return;
    save_seen_page();
    save_map_stuff();
    hero.level_name = "LV2";
    set_current_place("SHOP1");
    write_level_change();
  }

  // Every file of the drive, by name.
  std::map<std::string, std::string> drive_files() {
    std::map<std::string, std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(drive())) {
      std::ostringstream bytes;
      bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
      out[entry.path().filename().string()] = bytes.str();
    }
    return out;
  }
  // The names of the files that differ between two drives (byte for byte).
  static std::string differing(const std::map<std::string, std::string>& a,
                               const std::map<std::string, std::string>& b) {
    std::string names;
    for (const auto& [name, bytes] : a)
      if (!b.count(name) || b.at(name) != bytes) names += " " + name;
    for (const auto& [name, bytes] : b)
      if (!a.count(name)) names += " " + name;
    return names;
  }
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

  // Runs `save` whole, then stopped at every step of its files, each followed
  // by the next start's settling: every file is whole old or whole new, and the
  // gold dropped lies on the ground or is in the purse, never both. The number
  // of steps and of the stops that kept the old state.
  std::pair<int, int> stop_at_every_step(const std::function<void()>& save) {
    start_afresh(-1);
    save();
    if (HasFatalFailure()) return {-1, -1};  // the caller asserts that none came
    EXPECT_FALSE(level_commit_state.stopped);
    pc::dos_fcloseall();
    auto changed = drive_files();
    changed.erase("NDV.SWP");  // quitting's mark, written once all is saved
    EXPECT_EQ(changed.size(), old_.size());
    EXPECT_EQ(gold(changed), std::make_pair(60, 50));

    int old_states = 0, steps = -1;
    for (int stop = 0; stop < 100 && steps < 0; ++stop) {
      start_afresh(stop);
      save();
      if (HasFatalFailure()) return {-1, -1};
      if (!level_commit_state.stopped) {
        steps = stop;
        break;
      }
      // The next start, on the files as the stop left them.
      pc::dos_fcloseall();
      level_commit_state = LevelCommitState{};
      settle_level_change();
      auto after = drive_files();
      if (differing(after, old_).empty()) {
        ++old_states;
        EXPECT_EQ(gold(after), std::make_pair(110, 0)) << "stopped at " << stop;
      } else {
        EXPECT_EQ(differing(after, changed), "") << "stopped at " << stop << ": neither the old files nor the new";
        EXPECT_EQ(gold(after), std::make_pair(60, 50)) << "stopped at " << stop;
      }
    }
    return {steps, old_states};
  }
  // A step east off the first page after a little play.
  void cross_page() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    hero.x = 41;
    cross_page_edge(5);
  }
  // Q and yes after a little play.
  void quit() {
    ASSERT_NO_FATAL_FAILURE(play_a_little());
    quit_and_save();
  }

  std::map<std::string, std::string> old_;
};

TEST_F(LevelChangeTest, AStopAtEveryStepLeavesTheWholeOldStateOrTheWholeNew) {
  start_afresh(-1);
  ASSERT_NO_FATAL_FAILURE(change_level());
  ASSERT_FALSE(level_commit_state.stopped);
  pc::dos_fcloseall();
  auto changed = drive_files();
  for (const auto& [name, bytes] : old_) {
    if (name.find("CRD") == std::string::npos) { EXPECT_NE(changed[name], bytes) << name << " is not written"; }
  }

  const auto [steps, old_states] = stop_at_every_step([this] { change_level(); });

  ASSERT_FALSE(HasFatalFailure());
  // The list, a work copy of each of the five files and the mark keep the old
  // state; the mark's rename, two steps a file and the mark's removal follow.
  EXPECT_EQ(steps, 1 + 5 + 1 + 2 * 5 + 1);
  EXPECT_EQ(old_states, 7);
}

// A page crossing saves the page left with the hero, so that a kill later
// never finds the gold dropped both on the ground and in the purse; quitting
// saves the adventure's creatures with them. A stop at any step of either
// leaves the whole old state or the whole new.
TEST_F(LevelChangeTest, PageCrossingsAndQuittingSaveAsOne) {
  const auto [crossing_steps, crossing_old] = stop_at_every_step([this] { cross_page(); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(crossing_steps, 1 + 5 + 1 + 2 * 5 + 1);
  EXPECT_EQ(crossing_old, 7);

  const auto [quit_steps, quit_old] = stop_at_every_step([this] { quit(); });

  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(quit_steps, 1 + 6 + 1 + 2 * 6 + 1);
  EXPECT_EQ(quit_old, 8);
  start_afresh(-1);
  ASSERT_NO_FATAL_FAILURE(quit());
  pc::dos_fcloseall();
  EXPECT_EQ(drive_files()["ADV.CRD"], std::string(3 * kCrdRecordBytes, 'n').replace(0, kCrdRecordBytes, kCrdRecordBytes, 'o'))
      << "records 1 and 2 come from the working file";
}

// The save a page crossing writes holds the hero where the crossing put him:
// a step east off the level's only page leaves him at its last column, never
// at the column past it that no page holds.
TEST_F(LevelChangeTest, APageCrossingSavesTheHeroWhereHeStands) {
  start_afresh(-1);
  ASSERT_NO_FATAL_FAILURE(cross_page());
  ASSERT_FALSE(level_commit_state.stopped);
  pc::dos_fcloseall();
  auto after = drive_files();
  ASSERT_EQ(after["HERO.NVS"].size(), kHeroRecordBytes);
  const HeroRecord saved = decode_hero(reinterpret_cast<const uint8_t*>(after["HERO.NVS"].data()));
  EXPECT_EQ(hero.x, 40);
  EXPECT_EQ(std::make_tuple(saved.x, saved.y, saved.page_col, saved.page_row),
            std::make_tuple(hero.x, hero.y, hero.page_col, hero.page_row));
}

TEST(LevelCommitNames, TheLastCharacterOfTheExtensionBecomesADollar) {
  const std::pair<const char*, const char*> cases[] = {{"HERO.NVS", "HERO.NV$"},
                                                       {"C:\\ADV\\LV1.CVE", "C:\\ADV\\LV1.CV$"},
                                                       {"C:\\ADV.X\\LEVEL", "C:\\ADV.X\\LEVEL.$"},
                                                       {"NAME.", "NAME.$"}};
  for (const auto& [file, work] : cases) EXPECT_EQ(work_file_name(file), work) << file;
}

}  // namespace
}  // namespace classic
