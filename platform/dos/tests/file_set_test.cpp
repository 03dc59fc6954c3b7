// Files written whole or not at all: a set and a single file, killed and on a
// full disk at every step, each followed by the settling a next start makes;
// and marks planted beside work files that a power cut could leave cut.
#include <filesystem>
#include <map>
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
  // The files of the set may be named, no other.
  static bool in_save(const std::string& path) { return path.find("OTHER") == std::string::npos; }

  const std::string kMark = "SAVE\\SAVE.MRK";
  // A file changed, one made, one removed, and one in another folder.
  const Files kOld = {{"SAVE/A.DAT", "old a"}, {"SAVE/GONE.DAT", "old gone"}, {"LIST.TXT", "old list"}};
  const Files kNew = {{"SAVE/A.DAT", "the new a, longer"}, {"SAVE/B.DAT", "new b"}, {"LIST.TXT", "new list"}};
  const std::vector<SetFile> kSet = {{"SAVE\\A.DAT", text("the new a, longer")},
                                     {"SAVE\\B.DAT", text("new b")},
                                     {"SAVE\\GONE.DAT", nullptr},
                                     {"LIST.TXT", text("new list")}};
};

TEST_F(FileSetTest, ASetKilledOrOnAFullDiskAtEveryStepIsWholeOldOrWholeNew) {
  put(kOld);
  set_file_fault_plan({});
  ASSERT_EQ(write_file_set(kMark, kSet), SetWritten::kSaved);
  const long steps = file_changes_counted();
  clear_file_fault_plan();
  EXPECT_EQ(files(), kNew);
  for (const FileFault fault : {FileFault::kSwitchedOff, FileFault::kFullDisk}) {
    bool saw_old = false, saw_new = false;
    for (long at = 0; at < steps; ++at) {
      SCOPED_TRACE((fault == FileFault::kFullDisk ? "full disk at " : "killed at ") + std::to_string(at));
      put(kOld);
      set_file_fault_plan({.at = at, .fault = fault});
      const SetWritten written = write_file_set(kMark, kSet);
      clear_file_fault_plan();
      if (fault == FileFault::kFullDisk) {
        // What the call says is what the files are, or what the settling makes them.
        if (written == SetWritten::kNotWritten) {
          EXPECT_EQ(files(), kOld);
        }
      }
      const SetSettled settled = settle_file_set(kMark, in_save);
      EXPECT_TRUE(settled.finished);
      EXPECT_TRUE(settled.kept_old.empty());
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
      settle_file_set(kMark, in_save, {"SAVE\\A.DAT"});
      EXPECT_TRUE(files() == old || files() == renewed);
    }
  }
}

// A power cut can leave a mark on the disk while a work file it measured is
// not: such a work file is not put in place, its old file stays and the
// settling names it; the others of the set are put in place.
TEST_F(FileSetTest, AMarkBesideACutOrChangedWorkFileKeepsTheOldFile) {
  // The state right after the mark took its name.
  put(kOld);
  long at = 0;
  for (; !fs::exists(drive() / "SAVE/SAVE.MRK"); ++at) {
    ASSERT_LT(at, 200);
    put(kOld);
    set_file_fault_plan({.at = at, .fault = FileFault::kSwitchedOff});
    write_file_set(kMark, kSet);
    clear_file_fault_plan();
  }
  const Files marked = files();
  ASSERT_TRUE(marked.count("SAVE/A.DA$"));
  struct Case {
    const char* what;
    std::string work;  // A.DA$ as the power cut left it
  };
  const Case cases[] = {{"empty", ""},
                        {"cut", "the new"},
                        {"a byte changed", "the new A, longer"},
                        {"longer", "the new a, longer and more"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(marked);
    write_file(drive() / "SAVE/A.DA$", c.work);
    const SetSettled settled = settle_file_set(kMark, in_save);
    EXPECT_TRUE(settled.finished);
    EXPECT_EQ(settled.kept_old, std::vector<std::string>{"SAVE\\A.DAT"});
    Files expected = kNew;
    expected["SAVE/A.DAT"] = "old a";
    EXPECT_EQ(files(), expected);
  }
}

// Marks written before marks measured their files: names alone, or paths and
// an end line. Their work files are put in place as they always were.
TEST_F(FileSetTest, AMarkOfTheOlderFormStillSettles) {
  struct Case {
    const char* what;
    std::string mark;
  };
  const Case cases[] = {{"names", "A.DAT\r\nB.DAT\r\n"},
                        {"an older line and names", "TASKDATA NVS OBJ CONSTANT.OBJ\r\nA.DAT\r\nB.DAT\r\n"},
                        {"paths and an end", "C:\\SAVE\\A.DAT\nC:\\SAVE\\B.DAT\nEND\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put({{"SAVE/A.DAT", "old a"}, {"SAVE/A.DA$", "new a"}, {"SAVE/B.DA$", "new b"}, {"SAVE/SAVE.MRK", c.mark}});
    const SetSettled settled = settle_file_set(kMark, in_save);
    EXPECT_TRUE(settled.finished);
    EXPECT_TRUE(settled.older_mark);
    EXPECT_EQ(settled.older_names.size(), 2u);
    EXPECT_EQ(files(), (Files{{"SAVE/A.DAT", "new a"}, {"SAVE/B.DAT", "new b"}}));
  }
}

// A mark names only what the caller allows, and the work files that a stop
// left unmarked go, with nothing else.
TEST_F(FileSetTest, ADamagedMarkReachesOnlyTheFilesItMayNameAndStrayWorkFilesGo) {
  put({{"SAVE/A.DAT", "old a"},
       {"OTHER.DAT", "not the set's"},
       {"OTHER.DA$", "not the set's either"},
       {"SAVE/SAVE.MRK", "FILESET\r\n..\\OTHER.DAT 20 00000000\r\nC:\\OTHER.DAT -\r\nEND\r\n"},
       {"SAVE/TKK1.MA$", ""},
       {"SAVE/TKK1.MAP", "a map"}});
  EXPECT_TRUE(settle_file_set(kMark, in_save).finished);
  EXPECT_EQ(remove_work_files("SAVE\\*.MA$"), 1);
  EXPECT_EQ(files(), (Files{{"SAVE/A.DAT", "old a"},
                            {"OTHER.DAT", "not the set's"},
                            {"OTHER.DA$", "not the set's either"},
                            {"SAVE/TKK1.MAP", "a map"}}));
}

}  // namespace
}  // namespace pc
