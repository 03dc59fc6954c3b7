// Files written whole or not at all: a set and a single file, killed and on a
// full disk at every step, each followed by the settling a next start makes;
// and marks planted beside work files that a power cut could leave cut.
#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/dos/file_faults_internal.h"
#include "platform/dos/file_set.h"
#include "platform/dos/files.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

class FileSetTest : public testing::MachineTest {
 protected:
  using Files = std::map<std::string, std::string>;
  Files files() const {
    Files found;
    for (const auto& entry : fs::recursive_directory_iterator(drive()))
      if (entry.is_regular_file()) found[fs::relative(entry.path(), drive()).string()] = read_file(entry.path());
    return found;
  }
  void put(const Files& wanted) {
    dos_close_all();
    for (const auto& entry : fs::directory_iterator(drive())) fs::remove_all(entry.path());
    fs::create_directory(drive() / "SAVE");
    for (const auto& [name, bytes] : wanted) write_file(drive() / name, bytes);
  }
  static FileWriter text(const std::string& bytes) {
    return [bytes](const std::string& to) { return write_new_file(to, bytes.data(), bytes.size()); };
  }
  // The files of the set may be named and removed, no other.
  static bool in_save(const std::string& path) { return path.find("OTHER") == std::string::npos; }
  const SetNames kInSave = {in_save, in_save};
  Files marked_state();
  void every_stop_leaves_old_or_new(const Files& old_files, const Files& new_files, const std::vector<SetFile>& set);

  const std::string kMark = "SAVE\\SAVE.MRK";
  // A file changed, one made, one removed, and one in another folder.
  const Files kOld = {{"SAVE/A.DAT", "old a"}, {"SAVE/GONE.DAT", "old gone"}, {"LIST.TXT", "old list"}};
  const Files kNew = {{"SAVE/A.DAT", "the new a, longer"}, {"SAVE/B.DAT", "new b"}, {"LIST.TXT", "new list"}};
  const std::vector<SetFile> kSet = {{"SAVE\\A.DAT", text("the new a, longer")},
                                     {"SAVE\\B.DAT", text("new b")},
                                     {"SAVE\\GONE.DAT", nullptr},
                                     {"LIST.TXT", text("new list")}};
};

// The set written from `old_files`, killed or on a full disk at each of its
// steps, then settled: `old_files` or `new_files`, whole.
void FileSetTest::every_stop_leaves_old_or_new(const Files& old_files, const Files& new_files,
                                               const std::vector<SetFile>& set) {
  put(old_files);
  set_file_fault_plan({});
  ASSERT_EQ(write_file_set(kMark, set), SetWritten::kSaved);
  const long steps = file_changes_counted();
  clear_file_fault_plan();
  EXPECT_EQ(files(), new_files);
  const Files& kOld = old_files;
  const Files& kNew = new_files;
  for (const FileFault fault : {FileFault::kSwitchedOff, FileFault::kFullDisk}) {
    bool saw_old = false, saw_new = false;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE((fault == FileFault::kFullDisk ? "full disk at " : "killed at ") + std::to_string(at));
      put(kOld);
      set_file_fault_plan({.at = at, .fault = fault});
      const SetWritten written = write_file_set(kMark, set);
      clear_file_fault_plan();
      if (fault == FileFault::kFullDisk) {
        // What the call says is what the files are, or what the settling makes them.
        if (written == SetWritten::kNotWritten) {
          EXPECT_EQ(files(), kOld);
        }
      }
      const SetSettled settled = settle_file_set(kMark, kInSave);
      EXPECT_TRUE(settled.finished);
      EXPECT_FALSE(settled.old_set_kept());
      const Files after = files();
      EXPECT_TRUE(after == kOld || after == kNew) << "neither old nor new, " << after.size() << " files";
      if (fault == FileFault::kFullDisk) {
        EXPECT_EQ(after, written == SetWritten::kNotWritten ? kOld : kNew);
      }
      saw_old = saw_old || after == kOld;
      saw_new = saw_new || after == kNew;
    }
    EXPECT_TRUE(saw_old && saw_new);
  }
}

TEST_F(FileSetTest, ASetKilledOrOnAFullDiskAtEveryStepIsWholeOldOrWholeNew) {
  every_stop_leaves_old_or_new(kOld, kNew, kSet);
}

// Files whose own work names are one ("B.IN$" of both "B.INF" and "B.IN2")
// each have their own in the set, and go in as one.
TEST_F(FileSetTest, FilesWithOneWorkNameGoInAsOneSetWholeOldOrWholeNew) {
  const Files old_files = {{"SAVE/B.INF", "old inf"}, {"SAVE/B.IN2", "old in2"}, {"SAVE/B.INX", "old inx"}};
  const Files new_files = {{"SAVE/B.INF", "the new inf"}, {"SAVE/B.IN2", "new in2"}, {"SAVE/B.INX", "new inx!"}};
  const std::vector<SetFile> set = {{"SAVE\\B.INF", text("the new inf")},
                                    {"SAVE\\B.IN2", text("new in2")},
                                    {"SAVE\\B.INX", text("new inx!")}};
  EXPECT_EQ(set_work_file_names(kMark, {"SAVE\\B.INF", "SAVE\\B.IN2", "SAVE\\B.INX"}),
            (std::vector<std::string>{"SAVE\\B.IN$", "SAVE\\B.I$2", "SAVE\\B.I$X"}));
  every_stop_leaves_old_or_new(old_files, new_files, set);
}

// Each file of a set has a work name of its own, its plain one where no file
// before it has that: in the set's order, once for a file named twice, apart
// in other folders. A set where a work name would be a file of the set or its
// mark, or a file has none left, is refused: nothing is written.
TEST_F(FileSetTest, EachFileOfASetHasAWorkNameOfItsOwnOrTheSetIsRefused) {
  struct Case {
    std::vector<std::string> paths;
    std::optional<std::vector<std::string>> works;
  };
  using Names = std::vector<std::string>;
  const Case cases[] = {
      {{"SAVE\\A.DAT", "LIST.TXT", "SAVE\\NOEXT"}, Names{"SAVE\\A.DA$", "LIST.TX$", "SAVE\\NOEXT.$"}},
      {{"SAVE\\B.IN2", "SAVE\\B.INF"}, Names{"SAVE\\B.IN$", "SAVE\\B.I$F"}},
      {{"SAVE\\B.IN2", "SAVE\\b.in2", "SAVE\\B.INF"}, Names{"SAVE\\B.IN$", "SAVE\\b.in$", "SAVE\\B.I$F"}},
      {{"SAVE\\B.IN2", "B.INF"}, Names{"SAVE\\B.IN$", "B.IN$"}},
      {{"SAVE\\X.A", "SAVE\\X.B"}, std::nullopt},
      {{"SAVE\\A.DAT", "SAVE\\A.DA$"}, std::nullopt},
      {{"SAVE\\B.INF", "SAVE\\B.IN2", "SAVE\\B.I$2"}, std::nullopt},
      {{"SAVE\\A.DAT", "SAVE\\SAVE.MRX"}, std::nullopt},
      {{"SAVE\\A.DAT", "SAVE\\SAVE.MRK"}, std::nullopt}};
  const Files before = {{"SAVE/A.DAT", "old a"}, {"SAVE/A.DA$", "a file of the player's"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.paths.back());
    EXPECT_EQ(set_work_file_names(kMark, c.paths), c.works);
    if (c.works) continue;
    std::vector<SetFile> set;
    for (const std::string& path : c.paths) set.push_back({path, text("new")});
    put(before);
    EXPECT_EQ(write_file_set(kMark, set), SetWritten::kNotWritten);
    EXPECT_EQ(files(), before);
    EXPECT_FALSE(plan_file_set(kMark, c.paths));
    EXPECT_EQ(files(), before);
  }
}

// A mark or a plan a commit of the build before left (its end without a
// check), each file under its plain work name, is settled as it was written:
// the marked set goes in, the plan's work files go.
TEST_F(FileSetTest, AMarkOrPlanOfAnEarlierBuildIsSettledAsItWasWritten) {
  const Files old_files = {{"SAVE/A.DAT", "old a"}, {"SAVE/B.DAT", "old b"}};
  const Files left_marked = {{"SAVE/A.DAT", "old a"},
                             {"SAVE/B.DAT", "old b"},
                             {"SAVE/A.DA$", "123456789"},
                             {"SAVE/SAVE.MRK", "FILESET\r\nA.DAT\r\nB.DAT\r\nA.DAT 9 CBF43926\r\nB.DAT -\r\nEND\r\n"}};
  put(left_marked);
  SetSettled settled = settle_file_set(kMark, kInSave);
  EXPECT_TRUE(settled.finished);
  EXPECT_FALSE(settled.old_set_kept());
  EXPECT_EQ(files(), (Files{{"SAVE/A.DAT", "123456789"}}));
  put({{"SAVE/A.DAT", "old a"},
       {"SAVE/B.DAT", "old b"},
       {"SAVE/A.DA$", "new a"},
       {"SAVE/B.DA$", "new b"},
       {"SAVE/SAVE.MR$", "FILESET\r\nA.DAT\r\nB.DAT\r\n"}});
  settled = settle_file_set(kMark, kInSave);
  EXPECT_TRUE(settled.finished);
  EXPECT_FALSE(settled.old_set_kept());
  EXPECT_EQ(files(), old_files);
  // That build put a set in place under the mark's own name: stopped with a
  // file in place, then a work file cut, the set goes on without that file.
  put({{"SAVE/A.DAT", "123456789"},
       {"SAVE/B.DAT", "old b"},
       {"SAVE/B.DA$", "new"},
       {"SAVE/SAVE.MRK", "FILESET\r\nA.DAT\r\nB.DAT\r\nA.DAT 9 CBF43926\r\nB.DAT 5 3A7B7D8E\r\nEND\r\n"}});
  settled = settle_file_set(kMark, kInSave);
  EXPECT_EQ(settled.outcome, SetSettled::Outcome::kNewWithout);
  ASSERT_EQ(settled.lost.size(), 1u);
  EXPECT_EQ(lost_file_line(settled.lost[0]), "B.DAT: its new copy was cut short; the one before is kept.");
  EXPECT_EQ(files(), (Files{{"SAVE/A.DAT", "123456789"}, {"SAVE/B.DAT", "old b"}}));
}

// Only a mark exactly of the build before's form, ended by "END" alone, is
// read as that build's, which put its set in place under the mark's own
// name: beside a file of the set already in place (A.DAT, unchanged by the
// set) and a work file cut since, it goes on without that file. A mark that
// merely lacks its check, its end gone, its check wrong or a line after its
// end, is damaged: the whole old set stays, and nothing of the new one goes
// in beside it.
TEST_F(FileSetTest, OnlyAnExactMarkOfTheBuildBeforeGoesOnFromAFileInPlace) {
  const std::string lines = "FILESET\r\nA.DAT\r\nB.DAT\r\nC.DAT\r\nA.DAT 5 4C5F49AA\r\nB.DAT 5 8B5E6303\r\n"
                            "C.DAT 5 FC595395\r\n";
  const Files old_files = {{"SAVE/A.DAT", "old a"}, {"SAVE/B.DAT", "old b"}, {"SAVE/C.DAT", "old c"}};
  const struct {
    const char* what;
    std::string end;
    bool goes_on;
  } cases[] = {{"ended by END alone", "END\r\n", true},
               {"without its end", "", false},
               {"ended by END with a wrong check", "END 00000000\r\n", false},
               {"ended by END with a line after it", "END\r\nD.DAT\r\n", false},
               {"ended by another word", "ENDS\r\n", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files before = old_files;
    before["SAVE/B.DA$"] = "new";
    before["SAVE/C.DA$"] = "new c";
    before["SAVE/SAVE.MRK"] = lines + c.end;
    put(before);
    const SetSettled settled = settle_file_set(kMark, kInSave);
    EXPECT_TRUE(settled.finished);
    Files after = old_files;
    if (c.goes_on) {
      EXPECT_EQ(settled.outcome, SetSettled::Outcome::kNewWithout);
      ASSERT_EQ(settled.lost.size(), 1u);
      EXPECT_EQ(lost_file_line(settled.lost[0]), "B.DAT: its new copy was cut short; the one before is kept.");
      after["SAVE/C.DAT"] = "new c";
    } else {
      EXPECT_TRUE(settled.old_set_kept());
      EXPECT_TRUE(settled.lost.empty());
    }
    EXPECT_EQ(files(), after);
  }
}

TEST_F(FileSetTest, AFileAloneKilledOrOnAFullDiskAtEveryStepIsWholeOldOrWholeNew) {
  const Files old = {{"SAVE/A.DAT", "old a"}}, renewed = {{"SAVE/A.DAT", "the new a"}};
  put(old);
  set_file_fault_plan({});
  ASSERT_TRUE(replace_file_whole("SAVE\\A.DAT", text("the new a")));
  const long steps = file_changes_counted();
  clear_file_fault_plan();
  for (const FileFault fault : {FileFault::kSwitchedOff, FileFault::kFullDisk}) {
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE((fault == FileFault::kFullDisk ? "full disk at " : "killed at ") + std::to_string(at));
      put(old);
      set_file_fault_plan({.at = at, .fault = fault});
      const bool replaced = replace_file_whole("SAVE\\A.DAT", text("the new a"));
      clear_file_fault_plan();
      if (fault == FileFault::kFullDisk) {
        EXPECT_EQ(files()["SAVE/A.DAT"], replaced ? "the new a" : "old a");
      }
      settle_file_set(kMark, kInSave, {"SAVE\\A.DAT"});
      EXPECT_TRUE(files() == old || files() == renewed);
    }
  }
}

// The mark measures each file by its length and its CRC-32, as marks a
// stopped game left on the disk were measured, and ends with the CRC-32 of
// all before its end.
TEST_F(FileSetTest, AMarkMeasuresEachFileByItsLengthAndCrc32) {
  put({});
  long at = 0;
  for (; !fs::exists(drive() / "SAVE/SAVE.MRK") && at < 50; ++at) {
    put({});
    set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
    write_file_set(kMark, {{"SAVE\\A.DAT", text("123456789")}});
    clear_file_fault_plan();
  }
  EXPECT_EQ(files()["SAVE/SAVE.MRK"], "FILESET\r\nA.DAT\r\nA.DAT 9 CBF43926\r\nEND F3E4251D\r\n");
}

// The state right after the set's mark took its name.
FileSetTest::Files FileSetTest::marked_state() {
  long at = 0;
  for (put(kOld); !fs::exists(drive() / "SAVE/SAVE.MRK"); ++at) {
    EXPECT_LT(at, 200);
    if (at >= 200) return {};
    put(kOld);
    set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
    write_file_set(kMark, kSet);
    clear_file_fault_plan();
  }
  return files();
}

// A power cut can leave a mark on the disk while a work file it measured is
// not as measured, or not there: then no file of the set goes in place, every
// work file goes, the whole old set stays and the settling says so. A work
// file the mark planned but did not measure was never of the set: it goes
// and the set is put in place. Killed at any step, the settling is done again
// by the next one with the same end.
TEST_F(FileSetTest, AMarkBesideADamagedMissingOrExtraWorkFileKeepsAWholeSet) {
  const Files marked = marked_state();
  ASSERT_TRUE(marked.count("SAVE/A.DA$") && marked.count("LIST.TX$"));
  struct Case {
    const char* what;
    const char* work;               // the work file as the power cut left it
    std::optional<std::string> bytes;  // nothing: removed
    bool whole;                     // the new set goes in place
  };
  const Case cases[] = {{"first emptied", "SAVE/A.DA$", "", false},
                        {"first cut", "SAVE/A.DA$", "the new", false},
                        {"first with a byte changed", "SAVE/A.DA$", "the new A, longer", false},
                        {"first longer", "SAVE/A.DA$", "the new a, longer and more", false},
                        {"first removed", "SAVE/A.DA$", std::nullopt, false},
                        {"last cut", "LIST.TX$", "new", false},
                        {"last removed", "LIST.TX$", std::nullopt, false},
                        {"a new file's removed", "SAVE/B.DA$", std::nullopt, false},
                        {"an extra one planned, never measured", "SAVE/GONE.DA$", "stray", true},
                        {"a plan beside it", "SAVE/SAVE.MR$", "FILESET\r\nA.DAT\r\nB.DAT\r\n", true},
                        {"as measured", "SAVE/B.DA$", "new b", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Files before = marked;
    if (c.bytes) before[c.work] = *c.bytes;
    else before.erase(c.work);
    put(before);
    set_file_fault_plan({});
    SetSettled settled = settle_file_set(kMark, kInSave);
    const long steps = file_changes_counted();
    clear_file_fault_plan();
    EXPECT_TRUE(settled.finished);
    EXPECT_EQ(settled.old_set_kept(), !c.whole);
    const Files& end = c.whole ? kNew : kOld;
    EXPECT_EQ(files(), end);
    if (!c.whole) {
      EXPECT_EQ(settled.damaged.size(), 1u);
      EXPECT_EQ(settled.kept_old.size(), 4u);
    }
    // Stopped at any step, the next settling ends it the same way, and says
    // so again where it kept the old set.
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE("the settling killed at " + std::to_string(at));
      put(before);
      set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
      settle_file_set(kMark, kInSave);
      clear_file_fault_plan();
      const bool marked_still = fs::exists(drive() / "SAVE/SAVE.MRK");
      settled = settle_file_set(kMark, kInSave);
      EXPECT_EQ(files(), end);
      EXPECT_EQ(settled.old_set_kept(), !c.whole && marked_still);
    }
  }
}

// A mark not exactly of the form a commit writes is damaged: nothing of it
// goes in place, the work files it names go, and the settling says so. A
// mark vouches for itself: one line of it changed, however well formed,
// fails its check. Marks of the older form (names without measures) are such
// marks.
TEST_F(FileSetTest, AMarkNotExactlyOfItsFormPutsNothingInPlace) {
  const Files marked = marked_state();
  const std::string good = marked.at("SAVE/SAVE.MRK");
  ASSERT_EQ(good.rfind("FILESET\r\n", 0), 0u);
  const size_t measure = good.find("A.DAT ") + 6;
  const size_t a_line = good.find("\r\nA.DAT ") + 2, a_end = good.find("\r\n", a_line);
  const std::string a = good.substr(a_line, a_end - a_line);
  const auto with_a = [&](const std::string& line) { return good.substr(0, a_line) + line + good.substr(a_end); };
  std::string check_changed = good;
  const size_t check = good.rfind("END ") + 5;
  check_changed[check] = check_changed[check] == '0' ? '1' : '0';
  const size_t list_line = good.find("\r\nC:\\LIST.TXT ") + 2;
  struct Case {
    const char* what;
    std::string mark;
    bool names_every_work_file = true;  // else the work files it does not name stay
  };
  const Case cases[] = {
      {"its title with a byte changed", "FILESEX" + good.substr(7)},
      {"a length changed", good.substr(0, measure) + "9" + good.substr(measure + 1)},
      {"cut before its end", good.substr(0, good.size() - 5)},
      {"cut in its end", good.substr(0, good.size() - 1)},
      {"a line after its end", good + "B.DAT\r\n"},
      {"a line feed alone", good.substr(0, good.find("\r\n", measure)) + "\n" + good.substr(good.find("\r\n", measure) + 2)},
      {"a file to remove in place of its measure", with_a("A.DAT -")},
      {"its checksum changed", with_a(a.substr(0, a.size() - 1) + (a.back() == '0' ? "1" : "0"))},
      {"a line gone", good.substr(0, list_line) + good.substr(good.find("\r\n", list_line) + 2)},
      {"its check changed", check_changed},
      {"empty", "", false},
      {"names alone", "A.DAT\r\nB.DAT\r\n", false},
      {"an older line and names", "TASKDATA NVS OBJ CONSTANT.OBJ\r\nA.DAT\r\nB.DAT\r\n", false},
      {"paths and an end", "C:\\SAVE\\A.DAT\nC:\\SAVE\\B.DAT\nEND\n", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.mark, good);
    Files before = marked;
    before["SAVE/SAVE.MRK"] = c.mark;
    put(before);
    const SetSettled settled = settle_file_set(kMark, kInSave);
    EXPECT_TRUE(settled.finished);
    EXPECT_TRUE(settled.old_set_kept());
    Files after = files();
    for (const auto& [name, bytes] : marked)
      if (!c.names_every_work_file && name.back() == '$' && name.find("A.DA$") == std::string::npos &&
          name.find("B.DA$") == std::string::npos) {
        EXPECT_EQ(after[name], bytes) << name << ": a work file the mark does not name stays";
      }
    std::erase_if(after, [&](const auto& file) { return !c.names_every_work_file && marked.count(file.first) && file.first.back() == '$'; });
    EXPECT_EQ(after, kOld);
  }
}

// A mark names only what the caller allows; the work files of others stay,
// and so does every file the set does not name.
TEST_F(FileSetTest, ADamagedMarkReachesOnlyTheFilesItMayName) {
  const Files others = {{"SAVE/A.DAT", "old a"},
                        {"OTHER.DAT", "not the set's"},
                        {"OTHER.DA$", "not the set's either"},
                        {"SAVE/TKK1.MA$", ""},
                        {"SAVE/TKK1.MAP", "a map"}};
  Files before = others;
  before["SAVE/SAVE.MRK"] = "FILESET\r\n..\\OTHER.DAT\r\nC:\\OTHER.DAT\r\n..\\OTHER.DAT 20 00000000\r\nC:\\OTHER.DAT -\r\nEND\r\n";
  put(before);
  const SetSettled settled = settle_file_set(kMark, kInSave);
  EXPECT_TRUE(settled.finished);
  EXPECT_TRUE(settled.old_set_kept());
  EXPECT_EQ(files(), others);
  // What it would have written or removed there is named, left as found.
  ASSERT_FALSE(settled.refused.empty());
  for (const std::string& path : settled.refused) EXPECT_EQ(dos_name_part(path), "OTHER.DAT") << path;
}

// The key of files() for a path a settling names ("SAVE\A.DAT",
// "C:\LIST.TXT").
std::string key_of(std::string path) {
  if (path.rfind("C:\\", 0) == 0) path = path.substr(3);
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// A settling stopped half way, then one more file damaged (a work file left,
// or the mark, cut or removed): once the stopped settling had begun (the
// mark under its going name, before the first file changed), the old set is
// no more, and the next one goes forward with every file it can have, naming
// each file it cannot; that file stays as it was before the set (as found,
// where the mark was damaged), or is gone where it was removed already.
// Before that, the whole old set is kept. Never is the old set said kept
// when it is not there whole.
TEST_F(FileSetTest, ASettlingStoppedHalfWayGoesForwardAndNamesEachFileItCannotHave) {
  const Files marked = marked_state();
  put(marked);
  set_file_fault_plan({});
  settle_file_set(kMark, kInSave);
  const long steps = file_changes_counted();
  clear_file_fault_plan();
  bool went_without = false, kept = false;
  for (long at = 0; at < steps; ++at) {
    put(marked);
    set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
    settle_file_set(kMark, kInSave);
    clear_file_fault_plan();
    const Files stopped = files();
    const bool begun = stopped.count("SAVE/SAVE.MR~");
    if (!begun && !stopped.count("SAVE/SAVE.MRK")) continue;
    bool changed = false;
    for (const Files* set : {&kOld, &kNew})
      for (const auto& [name, bytes] : *set) changed = changed || stopped.count(name) != marked.count(name) ||
                                                       (stopped.count(name) && stopped.at(name) != marked.at(name));
    EXPECT_TRUE(begun || !changed) << "a file of the set changed before the mark took its going name";
    for (const auto& [name, bytes] : stopped) {
      const bool mark = name == "SAVE/SAVE.MRK" || name == "SAVE/SAVE.MR~";
      if (name.back() != '$' && !mark) continue;
      for (const bool removed : {false, true}) {
        if (removed && mark) continue;  // a set no mark names is one never marked
        SCOPED_TRACE("the settling killed at " + std::to_string(at) + ", then " + name + (removed ? " removed" : " cut"));
        Files before = stopped;
        if (removed) before.erase(name);
        else before[name] = bytes.substr(0, bytes.size() / 2);
        put(before);
        const SetSettled settled = settle_file_set(kMark, kInSave);
        EXPECT_TRUE(settled.finished);
        const Files after = files();
        EXPECT_FALSE(after.count("SAVE/SAVE.MRK") || after.count("SAVE/SAVE.MR~"));
        EXPECT_EQ(settled.old_set_kept(), !begun);
        if (settled.old_set_kept()) {
          EXPECT_EQ(after, kOld);
          kept = true;
          continue;
        }
        Files expected = kNew;
        for (const LostFile& lost : settled.lost) {
          EXPECT_EQ(lost.left, after.count(key_of(lost.path)) == 1) << lost.path;
          if (lost.left) expected[key_of(lost.path)] = before.at(key_of(lost.path));
          else expected.erase(key_of(lost.path));
        }
        EXPECT_EQ(after, expected);
        EXPECT_EQ(settled.outcome == SetSettled::Outcome::kNewWithout, !settled.lost.empty());
        went_without = went_without || !settled.lost.empty();
      }
    }
  }
  EXPECT_TRUE(went_without && kept);
}

// What the settling says of a file it could not have: its name, why, and
// whether the one before it is there.
TEST_F(FileSetTest, AFileLostIsNamedWithWhyAndWhatIsLeftOfIt) {
  const struct {
    LostFile lost;
    const char* line;
  } cases[] = {
      {{"C:\\NOTEBOOK.NDV", LostWhy::kCut, true}, "NOTEBOOK.NDV: its new copy was cut short; the one before is kept."},
      {{"SAVE\\A.DAT", LostWhy::kChanged, false}, "A.DAT: its new copy was damaged; it is lost."},
      {{"VALE.OUT", LostWhy::kMissing, false}, "VALE.OUT: its new copy was missing; it is lost."},
      {{"C:AINO.OBJ", LostWhy::kUnchecked, true}, "AINO.OBJ: its line in the mark was damaged; it is left as found."},
      {{"AINO.OBJ", LostWhy::kUnchecked, false}, "AINO.OBJ: its line in the mark was damaged; it is lost."}};
  // With a name of twelve letters, indented as the start shows it, every line
  // fits a text screen's 80 columns with room for a frame.
  for (const auto& c : cases) {
    EXPECT_EQ(lost_file_line(c.lost), c.line);
    EXPECT_LE(lost_file_line({"ABCDEFGH.XYZ", c.lost.why, c.lost.left}).size() + 2, 74u) << c.line;
  }
}

// A mark whose check is right but which asks to remove a file its set may
// not remove is damaged: the whole old set stays, said; so is a mark of the
// build before's form asking that.
TEST_F(FileSetTest, ARemovalItsSetMayNotMakeKeepsTheWholeOldSet) {
  // Removals the set may not make: of a mark checked right, and of the build
  // before's form.
  const SetNames only_gone = {in_save, [](const std::string& path) { return path.find("GONE") != std::string::npos; }};
  Files written;
  for (long at = 0; !fs::exists(drive() / "SAVE/SAVE.MRK") && at < 50; ++at) {
    put(kOld);
    set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
    write_file_set(kMark, {{"SAVE\\A.DAT", nullptr}, {"SAVE\\GONE.DAT", nullptr}});
    clear_file_fault_plan();
    written = files();
  }
  ASSERT_TRUE(written.count("SAVE/SAVE.MRK"));
  const std::string older = "FILESET\r\nA.DAT\r\nGONE.DAT\r\nA.DAT -\r\nGONE.DAT -\r\nEND\r\n";
  for (const std::string& mark : {written.at("SAVE/SAVE.MRK"), older}) {
    SCOPED_TRACE(mark);
    Files before = kOld;
    before["SAVE/SAVE.MRK"] = mark;
    put(before);
    const SetSettled settled = settle_file_set(kMark, only_gone);
    EXPECT_TRUE(settled.old_set_kept());
    EXPECT_EQ(files(), kOld);
    put(before);
    EXPECT_FALSE(settle_file_set(kMark, kInSave).old_set_kept()) << "a removal the set may make goes";
    EXPECT_FALSE(files().count("SAVE/A.DAT"));
  }
}

// A mark under its going name that is damaged (its check wrong) or asks to
// remove a file its set may not remove (its check right) removes nothing:
// the file stays as found and is named, while the files its lines measure go
// in. As written, the set's own removal goes.
TEST_F(FileSetTest, AGoingMarkRemovesOnlyWhenExactAndOnlyWhatItsSetMayRemove) {
  const Files marked = marked_state();
  const std::string good = marked.at("SAVE/SAVE.MRK");
  std::string check_changed = good;
  const size_t check = good.rfind("END ") + 5;
  check_changed[check] = check_changed[check] == '0' ? '1' : '0';
  const SetNames removes_none = {in_save, nullptr};
  const struct {
    const char* what;
    std::string mark;
    const SetNames* names;
    bool removed;
  } cases[] = {{"its check wrong", check_changed, &kInSave, false},
               {"checked, a removal its set may not make", good, &removes_none, false},
               {"as written", good, &kInSave, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Files before = marked;
    before.erase("SAVE/SAVE.MRK");
    before["SAVE/SAVE.MR~"] = c.mark;
    put(before);
    const SetSettled settled = settle_file_set(kMark, *c.names);
    EXPECT_TRUE(settled.finished);
    EXPECT_FALSE(settled.old_set_kept());
    Files after = kNew;
    if (!c.removed) {
      after["SAVE/GONE.DAT"] = "old gone";
      ASSERT_EQ(settled.lost.size(), 1u);
      EXPECT_EQ(lost_file_line(settled.lost[0]), "GONE.DAT: its line in the mark was damaged; it is left as found.");
    } else {
      EXPECT_TRUE(settled.lost.empty());
    }
    EXPECT_EQ(files(), after);
  }
}

// Every work file the rule ties to a file of the game's sets goes, whatever
// a mark held, and no other: the player's file named like a work file of
// none of them stays, and so does every file that is no work name. A second
// clearing finds nothing to do.
TEST_F(FileSetTest, WorkFilesAreClearedByTheRuleOfTheirNamesAndNoOtherFile) {
  // The game's sets: A.DAT, B.INF and B.IN2, TASKDATA, and any "T....MAP".
  const SetNameCheck of_a_set = [](const std::string& path) {
    const std::string name = path.substr(path.find_last_of('\\') + 1);
    for (const char* file : {"A.DAT", "B.INF", "B.IN2", "TASKDATA"})
      if (name == file) return true;
    return name.size() == 9 && name[0] == 'T' && name.ends_with(".MAP");
  };
  const struct {
    const char* name;
    bool goes;
  } cases[] = {{"A.DA$", true},        {"B.IN$", true},         {"B.I$2", true},        {"B.I$F", true},
               {"TASKDATA.$", true},   {"TAA45.MA$", true},     {"TAB99.M$P", true},    {"A.DAT", false},
               {"A.DA~", false},       {"NOTES.MA$", false},    {"TASKDAT$", false},    {"B.IN2", false},
               {"SAVE.MR$", false},    {"$$$.NDV", false},      {"A.D$T", true},        {"C.DA$", false}};
  Files before;
  for (const auto& c : cases) before[std::string("SAVE/") + c.name] = c.name;
  before["SAVE.MA$"] = "another folder's";
  put(before);
  EXPECT_TRUE(clear_work_files("SAVE", of_a_set));
  Files expected = before;
  for (const auto& c : cases)
    if (c.goes) expected.erase(std::string("SAVE/") + c.name);
  EXPECT_EQ(files(), expected);
  set_file_fault_plan({});
  EXPECT_TRUE(clear_work_files("SAVE\\", of_a_set));
  EXPECT_EQ(file_changes_counted(), 0);
  clear_file_fault_plan();
  // A mark emptied beside its work files: the old set is kept and said; the
  // clearing takes the work files; the next start finds nothing to do.
  Files emptied = marked_state();
  emptied["SAVE/SAVE.MRK"] = "";
  emptied["SAVE/NOTES.MA$"] = "the player's own";
  put(emptied);
  const SetNameCheck of_this_set = [](const std::string& path) {
    for (const char* file : {"A.DAT", "B.DAT", "GONE.DAT", "LIST.TXT"})
      if (path.ends_with(std::string("\\") + file) || path == file) return true;
    return false;
  };
  EXPECT_TRUE(settle_file_set(kMark, kInSave).old_set_kept());
  EXPECT_TRUE(clear_work_files("SAVE", of_this_set) && clear_work_files("", of_this_set));
  Files old_and_his = kOld;
  old_and_his["SAVE/NOTES.MA$"] = "the player's own";
  EXPECT_EQ(files(), old_and_his);
  set_file_fault_plan({});
  const SetSettled again = settle_file_set(kMark, kInSave);
  clear_work_files("SAVE", of_this_set);
  clear_work_files("", of_this_set);
  EXPECT_EQ(file_changes_counted(), 0);
  clear_file_fault_plan();
  EXPECT_EQ(again.outcome, SetSettled::Outcome::kNothing);
}

// A file an earlier build replaced alone, as a stop in the middle left it,
// by the form that build wrote: taken aside, the old file gets its name
// back; removed first, the work file takes it; then the work file (and the
// aside of the first form) goes. The second form's aside name is no name it
// gave: a file there stays. Beside a mark or a plan of this build, the work
// file is that set's: it goes, and never takes the file's name.
TEST_F(FileSetTest, AFileAnEarlierBuildReplacedAloneIsSettledByItsForm) {
  const struct {
    const char* what;
    EarlierLoneFile form;
    Files before, after;
    bool beside_a_set = false;  // the set the file is now part of had a mark or a plan
  } cases[] = {
      {"aside, stopped before the new one took its name", EarlierLoneFile::kTakenAside,
       {{"SAVE/L.NDV~", ""}, {"SAVE/L.ND~", "old"}, {"SAVE/L.ND$", "new"}}, {{"SAVE/L.NDV~", ""}, {"SAVE/L.NDV", "old"}}},
      {"aside, stopped before the aside went", EarlierLoneFile::kTakenAside,
       {{"SAVE/L.NDV", "new"}, {"SAVE/L.ND~", "old"}}, {{"SAVE/L.NDV", "new"}}},
      {"aside, stopped while the work file was written", EarlierLoneFile::kTakenAside,
       {{"SAVE/L.NDV", "old"}, {"SAVE/L.ND$", "ne"}}, {{"SAVE/L.NDV", "old"}}},
      {"removed, stopped before the work file took its name", EarlierLoneFile::kRemovedFirst,
       {{"SAVE/L.ND$", "new"}, {"SAVE/L.ND~", "a list kept for the player"}},
       {{"SAVE/L.NDV", "new"}, {"SAVE/L.ND~", "a list kept for the player"}}},
      {"removed, stopped while the work file was written", EarlierLoneFile::kRemovedFirst,
       {{"SAVE/L.NDV", "old"}, {"SAVE/L.ND$", "ne"}}, {{"SAVE/L.NDV", "old"}}},
      {"no file, its work file beside a set's mark", EarlierLoneFile::kRemovedFirst,
       {{"SAVE/L.ND$", "new"}}, {}, true},
      {"no file, its work file and aside beside a set's mark", EarlierLoneFile::kTakenAside,
       {{"SAVE/L.ND$", "new"}, {"SAVE/L.ND~", "old"}}, {{"SAVE/L.ND~", "old"}}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    put(c.before);
    SetSettled settled;
    settled.found = c.beside_a_set;
    settle_earlier_lone_file("SAVE\\L.NDV", c.form, settled);
    Files after = c.after;
    EXPECT_EQ(files(), after);
  }
}

}  // namespace
}  // namespace pc
