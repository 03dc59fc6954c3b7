// A new random adventure takes the old one's place whole or not at all:
// caveforg killed, or on a full disk, at its file-changing calls (every one
// from its work folder's last file to its end, a sample before), followed by
// the next start's settling, leaves every file of the game's folder as the old
// adventure had it or as the new one has it; the characters' creator and the
// game take only a whole adventure.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "caveforg/adventure_creator.h"
#include "caveforg/tests/game_folder.h"
#include "classic/core/death_and_scores.h"
#include "classic/core/stopped_work.h"
#include "classic/core/random_adventure.h"
#include "classic/core/text_screen.h"
#include "classic/tests/folder_files.h"
#include "platform/dos/dos_internal.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/pc.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace caveforg {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;
using classic::testing::differing;

std::tm start_time(int hour) {
  std::tm when{};
  when.tm_year = 100;
  when.tm_mday = 3;
  when.tm_hour = hour;
  return when;
}

class NewAdventureTest : public pc::testing::MachineTest {
 protected:
  static constexpr const char* kTool = "PKUNZIP.EXE";
  void SetUp() override {
    MachineTest::SetUp();
    testing::copy_what_caveforg_needs(drive());
  }

  // The plain files of the game's folder (its work folder is a folder) but the
  // archive tool, which stays as it is.
  Files drive_files() const {
    Files out;
    for (const auto& entry : fs::directory_iterator(drive()))
      if (entry.is_regular_file() && entry.path().filename() != kTool)
        out[entry.path().filename().string()] = pc::testing::read_file(entry.path());
    return out;
  }
  void put_back(const Files& files) {
    pc::drive_reset(drive().string());
    pc::dos_fcloseall();
    for (const auto& entry : fs::directory_iterator(drive()))
      if (entry.path().filename() != kTool) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : files) pc::testing::write_file(drive() / name, bytes);
  }
  // caveforg from `files`, made at `hour`; the files it leaves.
  Files made(const Files& files, int hour) {
    put_back(files);
    pc::set_wall_clock(start_time(hour));
    EXPECT_EQ(create_random_adventure(), 0);
    pc::dos_fcloseall();
    return drive_files();
  }
  // caveforg from `files` on a disk that fails by `plan`, as a program of its
  // own in a child process, then the next start's settling here.
  Files failed_then_settled(const Files& files, int hour, const pc::FileFaultPlan& plan) {
    put_back(files);
    EXPECT_EXIT(
        {
          pc::set_wall_clock(start_time(hour));
          pc::set_file_fault_plan(plan);
          pc::exit_program(create_random_adventure());
        },
        [](int status) { return WIFEXITED(status); }, "");
    return settled_now();
  }
  Files settled_now() {
    pc::drive_reset(drive().string());
    pc::dos_chdir("C:\\");
    classic::settle_stopped_work();
    pc::dos_fcloseall();
    return drive_files();
  }
  long calls_of(const Files& files, int hour) {
    put_back(files);
    pc::set_wall_clock(start_time(hour));
    pc::set_file_fault_plan({});
    EXPECT_EQ(create_random_adventure(), 0);
    pc::clear_file_fault_plan();
    pc::dos_fcloseall();
    return pc::file_changes_counted();
  }
  // The first of the calls 0..calls-1 at which `reached` holds for what the
  // machine switched off there leaves (it holds from there on); `calls` when none.
  long first_call_where(long from, long calls, const std::function<bool(long)>& reached) {
    long low = from, high = calls - 1, first = calls;
    while (low <= high) {
      const long at = (low + high) / 2;
      if (reached(at)) {
        first = at;
        high = at - 1;
      } else {
        low = at + 1;
      }
    }
    return first;
  }
  // Killed at `at`: the files it leaves, before any settling.
  Files killed_at(const Files& files, int hour, long at) {
    put_back(files);
    EXPECT_EXIT(
        {
          pc::set_wall_clock(start_time(hour));
          pc::set_file_fault_plan({.at = at, .fault = pc::FileFault::kSwitchedOff});
          pc::exit_program(create_random_adventure());
        },
        [](int status) { return WIFEXITED(status); }, "");
    return drive_files();
  }
  // The first call of the set, its plan's: every call before it writes only
  // into the work folder, and a stop after it leaves the game's folder changed.
  long first_call_of_the_set(const Files& files, int hour, long calls) {
    return first_call_where(0, calls, [&](long at) { return killed_at(files, hour, at) != files; }) - 1;
  }
  // The call after the one that puts the set's mark in place: from there
  // on, the machine switched off leaves, after the next start's settling,
  // the new adventure `new_files` made from `files`.
  long commit_call(const Files& files, int hour, const Files& new_files, long first, long calls) {
    return first_call_where(first, calls, [&](long at) {
      return failed_then_settled(files, hour, {.at = at, .fault = pc::FileFault::kSwitchedOff}) == new_files;
    });
  }
  // The calls to stop at: ten of those that write only into the work folder
  // (before `first`), every `step`th of the set's, and every one within
  // `around` of its commit.
  static std::vector<long> stops(long calls, long first, long commit, long around, long step) {
    std::set<long> at;
    for (long k = 0; k < 10; ++k) at.insert(first * k / 10);
    for (long k = first; k < calls; k += step) at.insert(k);
    for (long k = std::max(0L, commit - around); k <= commit + around && k < calls; ++k) at.insert(k);
    at.insert(calls - 1);
    return {at.begin(), at.end()};
  }
};

TEST_F(NewAdventureTest, AStopAtAnyStepLeavesTheOldAdventureOrTheNewOneWhole) {
  const Files before = drive_files();
  Files old_files = made(before, 4);
  ASSERT_FALSE(HasFailure());
  // Played: a level's seen map, which the new adventure takes away.
  old_files["RNDLV3.MAP"] = std::string(943, 'x');
  // Made from another archive: its RNDADV.INF and RNDADV.IN2, whose plain
  // work names are one, are not the new adventure's.
  for (const char* name : {"RNDADV.INF", "RNDADV.IN2"}) old_files.at(name).back() ^= 1;
  const Files new_files = made(old_files, 15);
  ASSERT_FALSE(HasFailure());
  EXPECT_FALSE(fs::exists(drive() / classic::kNewAdventureFolder)) << "the work folder is left";
  EXPECT_FALSE(new_files.count("RNDLV3.MAP"));
  for (const char* name :
       {"RNDADV.LOC", "RNDLV1.CVE", "RNDLV18.SMB", "RNDADV.THD", "RNDALCH.SMB", "RNDADV.INF", "RNDADV.IN2"})
    EXPECT_NE(old_files.at(name), new_files.at(name)) << name;

  const long calls = calls_of(old_files, 15);
  const long first = first_call_of_the_set(old_files, 15, calls);
  const long commit = commit_call(old_files, 15, new_files, first, calls);
  ASSERT_LT(first, commit);
  ASSERT_LT(commit, calls);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    int old_seen = 0, new_seen = 0;
    for (const long at : stops(calls, first, commit, 6, 17)) {
      const Files left = failed_then_settled(old_files, 15, {.at = at, .fault = fault});
      const bool is_old = left == old_files, is_new = left == new_files;
      EXPECT_TRUE(is_old || is_new) << "fault " << int(fault) << " at " << at << " of " << calls
                                    << ": differs from the old in" << differing(old_files, left)
                                    << ", from the new in" << differing(new_files, left);
      if (fault == pc::FileFault::kSwitchedOff) {
        EXPECT_EQ(is_new, at >= commit) << "at " << at;
      }
      old_seen += is_old;
      new_seen += is_new;
      pc::drive_reset(drive().string());
      EXPECT_TRUE(classic::adventure_is_whole("C:\\RNDADV")) << "at " << at;
    }
    EXPECT_GT(old_seen, 0);
    EXPECT_GT(new_seen, 0);
  }
  // The disk full at the commit itself: the run ends saying so, on the screen
  // it leaves, and the old adventure stands.
  put_back(old_files);
  pc::set_wall_clock(start_time(15));
  pc::set_file_fault_plan({.at = commit - 1, .fault = pc::FileFault::kFullDisk});
  EXPECT_EQ(create_random_adventure(), 1);
  pc::clear_file_fault_plan();
  pc::dos_fcloseall();
  EXPECT_EQ(settled_now(), old_files) << differing(old_files, drive_files());
  std::string screen;
  for (int y = 1; y <= 25; ++y)
    for (int x = 1; x <= 80; ++x) screen += char(classic::screen_char(x, y));
  EXPECT_NE(screen.find("The new adventure could not be written: the disk may be full."), std::string::npos) << screen;
}

// A new adventure stopped right after its mark took its name, as a disk that
// reorders writes can leave it: a file of the set damaged or removed, or the
// mark itself damaged (a byte of it changed, a line of it asking a file's
// removal, or emptied). The next start keeps the old adventure whole, says
// so, and leaves no work file of the adventure, whatever the mark held. A
// work file beside the mark that the mark does not measure keeps nothing
// back: one of a file the new adventure removes goes, one of no file of the
// game's (the player's) stays, and the new adventure is made, unsaid. Stopped
// instead once the next start's settling had begun, then a level's work file
// cut, the new adventure goes in without that level, which is as it was, and
// the start says so.
TEST_F(NewAdventureTest, AMarkBesideADamagedMissingOrExtraFileKeepsAWholeAdventureAndSaysSo) {
  const Files before = drive_files();
  Files old_files = made(before, 4);
  ASSERT_FALSE(HasFailure());
  old_files["RNDLV3.MAP"] = std::string(943, 'x');  // a seen map, which the new adventure takes away
  const Files new_files = made(old_files, 15);
  ASSERT_FALSE(HasFailure());
  const long calls = calls_of(old_files, 15);
  const long first = first_call_of_the_set(old_files, 15, calls);
  const long commit = commit_call(old_files, 15, new_files, first, calls);
  const Files marked = killed_at(old_files, 15, commit);
  const std::string list_work = pc::work_file_name(classic::kAdventureList);
  const std::string level_work = pc::work_file_name("RNDLV7.CVE"), objects_work = pc::work_file_name("RNDLV9.SMB");
  const std::string seen_work = pc::work_file_name("RNDLV3.MAP");
  ASSERT_TRUE(marked.count(classic::kNewAdventureMark) && marked.count(list_work) && marked.count(level_work) &&
              marked.count(objects_work))
      << "stopped right after the mark, at " << commit;
  const std::string mark = marked.at(classic::kNewAdventureMark);
  std::string thread_removed = mark;
  const size_t thread_line = thread_removed.find("RNDADV.THD ");
  ASSERT_NE(thread_line, std::string::npos) << mark;
  thread_removed.replace(thread_line, thread_removed.find("\r\n", thread_line) - thread_line, "RNDADV.THD -");
  struct Case {
    const char* what;
    std::string file;
    std::optional<std::string> bytes;  // nothing: removed
    bool whole;
    const char* named = nullptr;  // a file the mark would remove where it may not: left as found, and named
  };
  const Case cases[] = {
      {"a level's work file cut", level_work, marked.at(level_work).substr(0, marked.at(level_work).size() / 2), false},
      {"a level's object file's work file removed", objects_work, std::nullopt, false},
      {"the mark's first line with a byte changed", classic::kNewAdventureMark, "FILESEX" + mark.substr(7), false},
      {"the mark's line of the threads made their removal", classic::kNewAdventureMark, thread_removed, false,
       "  RNDADV.THD: its line in the mark was damaged; it is left as found."},
      {"the mark emptied", classic::kNewAdventureMark, "", false},
      {"a work file of the seen map it removes beside", seen_work, "a work file a stop left", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files left = marked;
    if (c.bytes) left[c.file] = *c.bytes;
    else left.erase(c.file);
    left["MYNOTES.TX$"] = "the player's own";
    put_back(left);
    pc::drive_reset(drive().string());
    pc::dos_chdir("C:\\");
    const std::vector<std::string> told = classic::settle_stopped_work();
    pc::dos_fcloseall();
    Files settled = drive_files();
    EXPECT_EQ(settled["MYNOTES.TX$"], "the player's own");
    settled.erase("MYNOTES.TX$");
    const Files& end = c.whole ? new_files : old_files;
    EXPECT_TRUE(settled == end) << differing(end, settled);
    if (c.whole) {
      EXPECT_TRUE(told.empty()) << told.front();
    } else {
      std::vector<std::string> expected = {"The adventure made last could not be finished; the one before it is kept."};
      if (c.named) expected.push_back(c.named);
      EXPECT_EQ(told, expected);
    }
  }
  // The next start's settling stopped right after the mark took its going
  // name, then a level's work file cut.
  Files going = killed_at(old_files, 15, commit + 1);
  ASSERT_TRUE(going.count("CAVEFORG.MR~") && going.count(level_work)) << "stopped at " << commit + 1;
  going[level_work].resize(going[level_work].size() / 2);
  put_back(going);
  pc::drive_reset(drive().string());
  pc::dos_chdir("C:\\");
  const std::vector<std::string> told = classic::settle_stopped_work();
  pc::dos_fcloseall();
  EXPECT_EQ(told, (std::vector<std::string>{"The adventure made last went in without all its files:",
                                            "  RNDLV7.CVE: its new copy was cut short; the one before is kept."}));
  Files expected = new_files;
  expected["RNDLV7.CVE"] = old_files.at("RNDLV7.CVE");
  EXPECT_TRUE(drive_files() == expected) << differing(expected, drive_files());
}

// The first adventure, where there was none: a stop leaves none (it is not
// whole, and the list is as it was) or the whole new one.
TEST_F(NewAdventureTest, AStoppedFirstAdventureIsNeverTakenAsMade) {
  const Files before = drive_files();
  const Files new_files = made(before, 9);
  ASSERT_FALSE(HasFailure());
  const long calls = calls_of(before, 9);
  const long first = first_call_of_the_set(before, 9, calls);
  const long commit = commit_call(before, 9, new_files, first, calls);
  ASSERT_LT(commit, calls);
  for (const long at : stops(calls, first, commit, 3, 29)) {
    const Files left = failed_then_settled(before, 9, {.at = at, .fault = pc::FileFault::kSwitchedOff});
    pc::drive_reset(drive().string());
    if (classic::adventure_is_whole("C:\\RNDADV")) {
      EXPECT_EQ(left, new_files) << "at " << at << ":" << differing(new_files, left);
    } else {
      EXPECT_EQ(left.at("ADVENTS.NDV"), before.at("ADVENTS.NDV")) << "at " << at;
      EXPECT_FALSE(left.count("RNDADV.OUT") || left.count("RNDLV1.CVE") || left.count("RNDADV.LOC")) << "at " << at;
    }
  }
}

// An older caveforg replaced the list alone: stopped with the old list taken
// aside and the new one under its work name, the next start puts the old
// list back and throws the work file away.
TEST_F(NewAdventureTest, AListAnOlderRunLeftAsideGetsItsNameBack) {
  const Files before = drive_files();
  Files left = before;
  left["ADVENTS.ND~"] = left.at("ADVENTS.NDV");
  left.erase("ADVENTS.NDV");
  left["ADVENTS.ND$"] = "C:\\RNDADV\r\n";
  put_back(left);
  EXPECT_EQ(settled_now(), before) << differing(before, drive_files());
}

}  // namespace
}  // namespace caveforg
