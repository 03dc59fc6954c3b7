// Whole runs of classic in the Vale on a disk that fails: a level change, and
// a walk that notes a place followed by quitting with a save, each with the
// machine switched off and with the disk full at every file-changing call
// around the commit of the level's files and at calls spread over the rest,
// then the next start from the front menu: the whole old state or the whole
// new one, the hero playable, nothing in the way of the next save; the front
// menu's hand-over the same way. And a commit mark that a damaged disk left
// empty blocks nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "classic/core/level_commit.h"
#include "classic/tests/kill_runs.h"
#include "classic/tests/program_runs.h"
#include "platform/pc.h"

namespace {

using namespace classic::testing;

// A hero made by HEROGN for the Vale, standing on the meadow where he starts.
class ValeKillRunTest : public KillRunTest<ClassicProgramTest> {
 protected:
  void SetUp() override {
    KillRunTest<ClassicProgramTest>::SetUp();
    copy_game_data(folder_);
    auto made = run("HEROGN.EXE", "1Bjorn{Enter}111{Enter}x");
    ASSERT_EQ(made.exit_code, 0) << made.output;
  }

  // The next start: the game from the front menu on the folder as a run left
  // it, until it waits for a key on the map. The hero must be there; the
  // files then, but for the hand-over and the quit's note, which every start
  // and every quit writes anew.
  std::map<std::string, std::string> next_start() {
    fs::remove_all(folder_ / "snaps");
    auto next = run("classic", kIn + "{snap next}", {}, {"BJORN"});
    EXPECT_EQ(next.exit_code, 3) << next.output;
    const auto screen = lines("next.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << "the hero is played: " << (screen.empty() ? "(no screen)" : screen[0]);
    auto files = folder_files(folder_);
    files.erase("$$$.NDV");
    files.erase("NDV.SWP");
    return files;
  }

  // The next start on the folder as it is; a folder whose files were started
  // before gives what that start gave, without a run.
  std::map<std::string, std::string> next_start_once() {
    std::string files;
    for (const auto& [name, bytes] : folder_files(folder_)) files += name + '\0' + std::to_string(bytes.size()) + '\0' + bytes;
    const size_t key = std::hash<std::string>{}(files);
    auto found = started_.find(key);
    if (found == started_.end()) found = started_.emplace(key, next_start()).first;
    return found->second;
  }
  std::map<size_t, std::map<std::string, std::string>> started_;

  // `step` played after `approach`, with the machine switched off and with
  // the disk full at file-changing calls from the end of `approach` to the
  // end of `step` (where the script is over, or the program ends with
  // `exit_code`): at every call around the commit of the level's files, and
  // at every third of the rest. Each is followed by the next start: it finds
  // the files as they were before the step or as the step leaves them, every
  // one of them. The number of calls of the step.
  long fault_at_every_call(const std::string& approach, const std::string& step, int exit_code = 3) {
    const auto before = folder_files(folder_);
    const long from = steps_until_the_keys_are_over(kIn + approach);
    put_folder_files(folder_, before);
    const long to = steps_until_the_keys_are_over(kIn + approach + step, exit_code, {"LEVEL.MRK"});
    put_folder_files(folder_, before);
    EXPECT_GT(from, 0);
    EXPECT_GT(to, from);
    EXPECT_FALSE(commits_.empty()) << "the step commits the level's files";
    const auto old_state = next_start_once();
    put_folder_files(folder_, before);
    EXPECT_EQ(play_failing(kIn + approach + step, {}), exit_code);
    const auto new_state = next_start_once();
    EXPECT_NE(differing(old_state, new_state), "") << "the step changes files";
    for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
      for (const long at : pc::testing::kill_points(from, to, commits_, 3, 3)) {
        SCOPED_TRACE(std::string(fault == pc::FileFault::kSwitchedOff ? "killed" : "disk full") + " at call " +
                     std::to_string(at) + " (the step's calls from " + std::to_string(from) + " to " +
                     std::to_string(to) + ")");
        put_folder_files(folder_, before);
        play_failing(kIn + approach + step,
                     {.at = at, .fault = fault, .program_ends = fault == pc::FileFault::kSwitchedOff});
        const auto after = next_start_once();
        if (differing(after, old_state).empty()) continue;
        EXPECT_EQ(differing(after, new_state), "") << "neither the old files nor the new; differing from the old:"
                                                   << differing(after, old_state);
      }
    }
    return to - from;
  }

  // The files as a stop right after the mark of `step` (from the cave's mouth:
  // into the cave by default) took its name left them.
  std::map<std::string, std::string> marked_level_change(const std::string& save,
                                                         const std::string& step = "{Right}y{wait 50}");
  // What the next start finds before the level change, and the files its
  // stop right after its mark left.
  void old_state_and_marked_change(std::map<std::string, std::string>& old_state,
                                   std::map<std::string, std::string>& marked) {
    const auto before = folder_files(folder_);
    old_state = next_start();
    put_folder_files(folder_, before);
    marked = marked_level_change("BJORN.NVS");
    ASSERT_FALSE(marked.empty());
  }

  const std::string kIn = "{F4}{wait 50}";
  // From where he starts, one step short of the cave's mouth.
  const std::string kToTheCave = keys_times("{PgUp}", 6) + keys_times("{Right}", 3);
};

TEST_F(ValeKillRunTest, ALevelChangeLeavesTheWholeOldStateOrTheWholeNew) {
  // Onto the cave's mouth (the place noted), in, and the cave loaded.
  EXPECT_GT(fault_at_every_call(kToTheCave, "{Right}y{wait 50}"), 20);
}

// A place noted as he steps on a door he then does not take goes into the
// notebook with the save that quitting writes, never ahead of it; the quit's
// own calls are tried too.
TEST_F(ValeKillRunTest, ANotedPlaceGoesWithTheSaveThatQuittingWrites) {
  EXPECT_GT(fault_at_every_call(kToTheCave, "{Right}n{Left}Qy", 0), 20);
}

// The game from the front menu in a process that played before (the test's
// own, forked), where a place noted waits from an earlier session: the program
// starts from the run state's start, so that place never reaches the
// notebook this hero's quit writes.
TEST_F(ValeKillRunTest, AStartInAProcessThatPlayedBeforeBeginsWithTheRunStateAtItsStart) {
  classic::level_commit_state.notebook_line = "A place of an earlier session";
  EXPECT_EQ(play_failing(kIn + "Qy", {}), 0);
  pc::reset_run_state();
  EXPECT_EQ(read_file(folder_ / "NOTEBOOK.NDV").find("earlier session"), std::string::npos);
}

// A session started on a disk full at any one of its file-changing calls,
// from the front menu to the map: the hero is played, or the program stops
// with the run time's error (exit code 2, its line saying the disk may be
// full), never taking the refused write for a missing file.
TEST_F(ValeKillRunTest, ASessionStartOnAFullDiskStopsSayingSoOrPlays) {
  const auto before = folder_files(folder_);
  const std::string keys = kIn + "{snap start}";
  const long calls = steps_until_the_keys_are_over(keys);
  EXPECT_GT(calls, 2);
  int stopped = 0;
  for (long at = 0; at < calls; ++at) {
    SCOPED_TRACE("disk full at call " + std::to_string(at) + " of " + std::to_string(calls));
    put_folder_files(folder_, before);
    fs::remove_all(folder_ / "snaps");
    const int code = play_failing(keys, {.at = at});
    if (code == 2) {
      ++stopped;
      continue;
    }
    EXPECT_EQ(code, 3);
    const auto screen = lines("start.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << "the hero is played: " << (screen.size() > 6 ? screen[6] : "(no screen)");
  }
  EXPECT_GT(stopped, 0);
}

// The front menu's hand-over "$$$.NDV" with the machine switched off and with
// the disk full at every file-changing call of the start, then the next start
// (HEROGN, which settles the folder and, left at once, writes nothing): the
// old hand-over or the new one whole, every other file as it was.
TEST_F(ValeKillRunTest, TheHandOverIsTheOldOrTheNewWheneverItsWriteStops) {
  auto without_hero = run("classic", "{F3}");
  ASSERT_EQ(without_hero.exit_code, 0) << without_hero.output;
  const auto before = folder_files(folder_);
  const std::string old_hand_over = before.at("$$$.NDV");
  const long steps = steps_until_the_keys_are_over("");
  const std::string new_hand_over = read_file(folder_ / "$$$.NDV");
  ASSERT_NE(new_hand_over, old_hand_over);
  EXPECT_GT(steps, 0);
  for (const pc::FileFault fault : {pc::FileFault::kSwitchedOff, pc::FileFault::kFullDisk}) {
    bool saw_old = false, saw_new = false;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE(std::string(fault == pc::FileFault::kSwitchedOff ? "killed" : "disk full") + " at call " +
                   std::to_string(at) + " of " + std::to_string(steps));
      put_folder_files(folder_, before);
      const int code = play_failing("", {.at = at, .fault = fault});
      if (fault == pc::FileFault::kFullDisk) {
        // A hand-over the disk refused is said, and the old one stays.
        EXPECT_TRUE(code == 2 || code == 3) << code;
        EXPECT_EQ(read_file(folder_ / "$$$.NDV"), code == 2 ? old_hand_over : new_hand_over);
      }
      auto next = run("HEROGN.EXE", "{Esc}");
      EXPECT_EQ(next.exit_code, 0) << next.output;
      auto after = folder_files(folder_);
      const std::string hand_over = after.count("$$$.NDV") ? after.at("$$$.NDV") : "(none)";
      EXPECT_TRUE(hand_over == old_hand_over || hand_over == new_hand_over) << hand_over;
      saw_old = saw_old || hand_over == old_hand_over;
      saw_new = saw_new || hand_over == new_hand_over;
      after["$$$.NDV"] = old_hand_over;
      EXPECT_EQ(differing(after, before), "");
    }
    EXPECT_TRUE(saw_old && saw_new);
  }
}

// A commit mark the disk left empty (or cut short) once blocked every level
// change and every quit; the next start settles it (saying so), and the hero
// goes into the cave and quits with his save.
TEST_F(ValeKillRunTest, AnEmptyCommitMarkBlocksNothing) {
  write_file(folder_ / "LEVEL.MRK", "");
  // The start says the mark could not be finished, and waits for a key.
  auto session = run("classic", "{snap told} " + kIn + kToTheCave + "{Right}y{wait 50}{F1}{snap cave}Qy", {}, {"BJORN"});
  EXPECT_EQ(lines("told.txt")[0].find(classic::kLastSaveKeptLine), 0u) << lines("told.txt")[0];
  ASSERT_EQ(session.exit_code, 0) << session.output;
  EXPECT_NE(lines("cave.txt")[22].find("Loc: 6,12 Map: 1,1"), std::string::npos) << lines("cave.txt")[22];
  EXPECT_EQ(classic::testing::read_saved_hero(folder_ / "BJORN.NVS").level_name, "VALE1");
  EXPECT_TRUE(dos_file(folder_, "LEVEL.MRK").empty());
}

std::map<std::string, std::string> ValeKillRunTest::marked_level_change(const std::string& save,
                                                                       const std::string& step) {
  const auto before = folder_files(folder_);
  const long from = steps_until_the_keys_are_over(kIn + kToTheCave);
  put_folder_files(folder_, before);
  // A quit ends the program (0), a level change waits for the next key (3).
  const long to = steps_until_the_keys_are_over(kIn + kToTheCave + step, step.ends_with("Qy") ? 0 : 3);
  for (long at = from; at < to; ++at) {
    put_folder_files(folder_, before);
    play_failing(kIn + kToTheCave + step, {.at = at, .fault = pc::FileFault::kSwitchedOff});
    if (!dos_file(folder_, "LEVEL.MRK").empty() && !dos_file(folder_, pc::work_file_name(save)).empty())
      return folder_files(folder_);
  }
  ADD_FAILURE() << "no stop left the change marked";
  return {};
}

// A power cut can leave a level change's mark on the disk while a work file
// it names is not as the mark measured it, or is not there, or the mark
// itself is damaged (a byte of it changed, a well-formed line of it asking
// his save's removal, or emptied). The next start from the front menu keeps
// the whole state before the change (his save and the level's files), says
// so, and he is played from it; with every file as measured, the change is
// his, unsaid. No work file of the change is left, whatever the mark held,
// and a work file beside that is of no file of the game's stays as it is.
TEST_F(ValeKillRunTest, AMarkBesideADamagedFileKeepsTheWholeStateBeforeTheChangeAndSaysSo) {
  std::map<std::string, std::string> old_state, marked;
  ASSERT_NO_FATAL_FAILURE(old_state_and_marked_change(old_state, marked));
  std::string other;  // a work file of the level's
  for (const auto& [name, bytes] : marked)
    if (other.empty() && name.back() == '$' && name != "BJORN.NV$" && name != "NOTEBOOK.ND$") other = name;
  ASSERT_FALSE(other.empty());
  ASSERT_TRUE(marked.count("NOTEBOOK.ND$"));
  std::string changed_byte = marked.at(other);
  changed_byte[changed_byte.size() / 2] ^= 1;
  std::string save_removed = marked.at("LEVEL.MRK");
  const size_t save_line = save_removed.find("BJORN.NVS ");
  ASSERT_NE(save_line, std::string::npos) << save_removed;
  save_removed.replace(save_line, save_removed.find("\r\n", save_line) - save_line, "BJORN.NVS -");
  const struct {
    const char* what;
    std::string file;
    std::optional<std::string> bytes;  // nothing: removed
    bool whole;
  } cases[] = {{"his save's work file emptied", "BJORN.NV$", "", false},
               {"the notebook's work file removed", "NOTEBOOK.ND$", std::nullopt, false},
               {"a level file's work file with a byte changed", other, changed_byte, false},
               {"a level file's work file cut", other, marked.at(other).substr(0, marked.at(other).size() / 2), false},
               {"the mark's first line with a byte changed", "LEVEL.MRK", "FILESEX" + marked.at("LEVEL.MRK").substr(7), false},
               {"the mark's line of his save made its removal", "LEVEL.MRK", save_removed, false},
               {"the mark emptied", "LEVEL.MRK", "", false},
               {"a work file the mark does not name beside", "MYHERO.NV$", "the player's own", true},
               {"every file as measured", "LEVEL.MRK", marked.at("LEVEL.MRK"), true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put_folder_files(folder_, marked);
    if (c.bytes) write_file(marked.count(c.file) ? dos_file(folder_, c.file) : folder_ / c.file, *c.bytes);
    else fs::remove(dos_file(folder_, c.file));
    fs::remove_all(folder_ / "snaps");
    auto next = run("classic", "{snap told} {F4}{wait 50}{snap next}", {}, {"BJORN"});
    EXPECT_EQ(next.exit_code, 3) << next.output;
    const auto told = lines("told.txt");
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told[0].find("Your last save could not be finished; the game before it is kept.") == 0, !c.whole)
        << told[0];
    const auto screen = lines("next.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << (screen.empty() ? "(no screen)" : screen[0]);
    EXPECT_TRUE(dos_file(folder_, "LEVEL.MRK").empty());
    if (!marked.count(c.file)) {
      EXPECT_EQ(read_file(dos_file(folder_, c.file)), *c.bytes) << "none of the change's";
    }
    for (const auto& [name, bytes] : folder_files(folder_))
      EXPECT_TRUE(name.find('$', name.find('.')) == std::string::npos || name == c.file) << name << " left";
    if (c.whole) continue;
    const auto after = next_start();
    EXPECT_EQ(differing(after, old_state), "");
  }
}

// The level change stopped right after its mark took its name; the next
// start's settling stopped at each of its calls in turn; then one more work
// file cut, the notebook's, as a disk that reorders writes leaves it. The
// third start from the front menu: where the stopped settling had begun (the
// mark under its going name), the change goes in with every file it can have
// and says which it could not, and why ("Your last save went in without all
// its files:", "  NOTEBOOK.NDV: its new copy was cut short; the one before is
// kept."), never that the game before it is kept; before that, the whole
// state before the change is kept, and said. He is played either way, and no
// work file or mark is left.
TEST_F(ValeKillRunTest, ASettlingStoppedHalfWayThenAWorkFileCutGoesInWithoutItAndSaysSo) {
  std::map<std::string, std::string> old_state, marked;
  ASSERT_NO_FATAL_FAILURE(old_state_and_marked_change(old_state, marked));
  put_folder_files(folder_, marked);
  const auto new_state = next_start();
  ASSERT_TRUE(new_state.count("NOTEBOOK.NDV")) << "the change notes a place";
  bool went_without = false, kept = false;
  for (long at = 0; at < 100; ++at) {
    SCOPED_TRACE("the settling stopped at call " + std::to_string(at));
    put_folder_files(folder_, marked);
    play_failing("", {.at = at, .fault = pc::FileFault::kSwitchedOff, .program_ends = true});
    auto stopped = folder_files(folder_);
    const bool begun = stopped.count("LEVEL.MR~");
    if (!begun && !stopped.count("LEVEL.MRK")) break;  // the settling went to its end
    if (!stopped.count("NOTEBOOK.ND$")) continue;
    stopped["NOTEBOOK.ND$"].resize(stopped["NOTEBOOK.ND$"].size() / 2);
    put_folder_files(folder_, stopped);
    const bool notebook_there = stopped.count("NOTEBOOK.NDV");
    fs::remove_all(folder_ / "snaps");
    auto next = run("classic", "{snap told} {F4}{wait 50}{snap next}", {}, {"BJORN"});
    EXPECT_EQ(next.exit_code, 3) << next.output;
    const auto told = lines("told.txt");
    ASSERT_GE(told.size(), 2u);
    const auto screen = lines("next.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << (screen.empty() ? "(no screen)" : screen[0]);
    auto after = folder_files(folder_);
    after.erase("$$$.NDV");
    after.erase("NDV.SWP");
    if (!begun) {
      EXPECT_EQ(told[0].find(classic::kLastSaveKeptLine), 0u) << told[0];
      EXPECT_EQ(differing(after, old_state), "");
      kept = true;
      continue;
    }
    went_without = true;
    EXPECT_EQ(told[0].find(classic::kLastSaveWithoutLine), 0u) << told[0];
    EXPECT_EQ(told[1].find(notebook_there ? "  NOTEBOOK.NDV: its new copy was cut short; the one before is kept."
                                          : "  NOTEBOOK.NDV: its new copy was cut short; it is lost."),
              0u)
        << told[1];
    auto expected = new_state;
    if (notebook_there) expected["NOTEBOOK.NDV"] = old_state.at("NOTEBOOK.NDV");
    else expected.erase("NOTEBOOK.NDV");
    EXPECT_EQ(differing(after, expected), "");
  }
  EXPECT_TRUE(went_without && kept);
}

// The check of the bytes, as a mark measures its files and checks itself.
uint32_t crc32_of(const std::string& bytes) { return pc::checksum_of(bytes.data(), bytes.size()); }

std::string hex8(uint32_t value) {
  char text[9];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

// `mark` with a file it writes added by hand, as a commit would list it: its
// name among the planned ones, its measure the work file's bytes, and the
// mark's check made right again.
std::string mark_writing_too(const std::string& mark, const std::string& file, const std::string& work_bytes) {
  const std::string title = "FILESET\r\n";
  const size_t end = mark.rfind("END ");
  EXPECT_EQ(mark.rfind(title, 0), 0u) << mark;
  EXPECT_NE(end, std::string::npos) << mark;
  if (mark.rfind(title, 0) != 0 || end == std::string::npos) return mark;
  const std::string lines = title + file + "\r\n" + mark.substr(title.size(), end - title.size()) + file + " " +
                            std::to_string(work_bytes.size()) + " " + hex8(crc32_of(work_bytes)) + "\r\n";
  return lines + "END " + hex8(crc32_of(lines)) + "\r\n";
}

// A mark a player made by hand, its check right, that writes another hero's
// save (Orm's, a file of the player's) from a work file beside it: a level
// change's and a quit's (the mark a stop of his own left, Orm's save added),
// and a new hero's (Orm's save alone); each in place and under its going
// name. The next start from the front menu writes none of it: Orm's save
// stays as it was, and the start names it. In place the whole state before is
// kept; going, the rest of a change of his goes in.
TEST_F(ValeKillRunTest, AMarkWritingAnotherHerosSaveLeavesItAsItWas) {
  const std::string orm = "Orm's save, of the player's", orm_work = std::string(100, 'x');
  const std::map<std::string, std::string> start = folder_files(folder_);
  const auto level_change = marked_level_change("BJORN.NVS");
  put_folder_files(folder_, start);
  const auto quit = marked_level_change("BJORN.NVS", "Qy");
  ASSERT_FALSE(level_change.empty());
  ASSERT_FALSE(quit.empty());
  ASSERT_TRUE(quit.at("LEVEL.MRK").find("VALE.CRD ") != std::string::npos) << "the quit's mark";
  // A new hero's mark writing nothing else.
  const std::string title = "FILESET\r\n", nothing = title + "END " + hex8(crc32_of(title)) + "\r\n";
  const struct {
    const char* what;
    const std::map<std::string, std::string>* stopped;  // none: the files as HEROGN left them
    const char* mark;
    bool going;
    const char* told;
  } cases[] = {
      {"a level change's mark", &level_change, "LEVEL.MRK", false, classic::kLastSaveKeptLine},
      {"a level change's mark going", &level_change, "LEVEL.MRK", true, classic::kLastSaveWithoutLine},
      {"a quit's mark", &quit, "LEVEL.MRK", false, classic::kLastSaveKeptLine},
      {"a quit's mark going", &quit, "LEVEL.MRK", true, classic::kLastSaveWithoutLine},
      {"a new hero's mark", nullptr, "HEROGN.MRK", false,
       "The hero made last could not be finished; the heroes before him are kept."},
      {"a new hero's mark going", nullptr, "HEROGN.MRK", true, "The hero made last went in without all his files:"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::map<std::string, std::string> files = c.stopped ? *c.stopped : start;
    files["ORM.NVS"] = orm;
    files["ORM.NV$"] = orm_work;
    const std::string with_orm = mark_writing_too(c.stopped ? files.at(c.mark) : nothing, "C:\\ORM.NVS", orm_work);
    files.erase(c.mark);
    std::string name = c.mark;
    if (c.going) name.back() = '~';
    files[name] = with_orm;
    put_folder_files(folder_, files);
    fs::remove_all(folder_ / "snaps");
    auto next = run("classic", "{snap told} {F4}{wait 50}{snap next}", {}, {"BJORN"});
    EXPECT_EQ(next.exit_code, 3) << next.output;
    EXPECT_EQ(read_file(folder_ / "ORM.NVS"), orm);
    const auto told = lines("told.txt");
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[0].find(c.told), 0u) << told[0];
    bool named = false;
    for (const std::string& line : told)
      named = named || line.find("  ORM.NVS: its line in the mark was damaged; it is left as found.") == 0;
    EXPECT_TRUE(named) << told[0] << "\n" << told[1];
    const auto screen = lines("next.txt");
    EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
        << (screen.empty() ? "(no screen)" : screen[0]);
    EXPECT_TRUE(dos_file(folder_, c.mark).empty());
    EXPECT_TRUE(dos_file(folder_, name).empty());
    if (c.stopped && !c.going) {
      EXPECT_TRUE(read_file(folder_ / "BJORN.NVS") == start.at("BJORN.NVS")) << "the state before is kept";
    }
    if (c.stopped && c.going) {
      EXPECT_TRUE(read_file(folder_ / "BJORN.NVS") == c.stopped->at("BJORN.NV$")) << "his change goes in";
    }
  }
}

// A hero played under a save name of his own (./classic BJORN.SAV), stopped
// in a level change's commit: at the next start the change is finished, his
// save with it, and no work file of it is left.
TEST_F(ValeKillRunTest, AHeroOfASaveNamedByThePlayerStoppedInALevelChangeLoadsWhole) {
  fs::rename(folder_ / "BJORN.NVS", folder_ / "BJORN.SAV");
  hero_argument = "BJORN.SAV";
  const auto marked = marked_level_change("BJORN.SAV");
  ASSERT_FALSE(marked.empty());
  const std::string new_save = marked.at("BJORN.SA$");
  auto next = run("classic", "{snap told} {F4}{wait 50}{snap next}", {}, {"BJORN.SAV"});
  EXPECT_EQ(next.exit_code, 3) << next.output;
  const auto screen = lines("next.txt");
  EXPECT_TRUE(!screen.empty() && screen[0].find("Bjorn - Human") != std::string::npos)
      << (screen.empty() ? "(no screen)" : screen[0]);
  EXPECT_EQ(read_file(folder_ / "BJORN.SAV"), new_save);
  for (const auto& [name, bytes] : folder_files(folder_)) EXPECT_NE(name.back(), '$') << name;
}

}  // namespace
