// The test plan of a failing disk: which calls it counts, a call that fails as
// on a full disk (its DOS answer, the disk unchanged, the calls after it
// going through, through int 21h too), the machine switched off during a
// write, and the plan ended.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/file_faults_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using FileFaultsTest = testing::MachineTest;
using testing::read_file;
using testing::write_file;

// Whether the file is read-only on the host (no owner's write bit).
bool read_only(const std::filesystem::path& path) {
  return (std::filesystem::status(path).permissions() & std::filesystem::perms::owner_write) ==
         std::filesystem::perms::none;
}

// Every kind of file-changing call, made first under a fault and then again
// without one: the failing one answers as DOS does on a full disk and leaves
// the disk as it was, the same call then goes through.
TEST_F(FileFaultsTest, EachFileChangingCallFailsAsOnAFullDiskAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<int()> call;        // the call's answer
    int failed;                       // its answer when it fails
    int error;                        // dos_last_error() after it failed (-1: left alone, as
                                      // by a call that gives back its code)
    std::function<bool()> unchanged;  // the disk as it was before the call
  };
  int open_for_writing = -1;
  DosFile* stream = nullptr;
  const auto old_file = [&] { return read_file(drive() / "OLD.DAT") == "old bytes"; };
  const Case cases[] = {
      {"a new file", [] { return dos_creat("NEW.DAT") < 0 ? -1 : 0; }, -1, kDosAccessDenied,
       [&] { return !std::filesystem::exists(drive() / "NEW.DAT"); }},
      {"a file cut to nothing", [] { return dos_creat("OLD.DAT") < 0 ? -1 : 0; }, -1, kDosAccessDenied, old_file},
      {"a stream opened to write", [&] { return (stream = dos_fopen("OLD.DAT", "w")) ? 0 : -1; }, -1,
       kDosAccessDenied, old_file},
      {"a write", [&] { return dos_write(open_for_writing, "NEW", 3); }, 0, -1, old_file},
      {"a length changed", [&] { return dos_chsize(open_for_writing, 2); }, -1, kDosAccessDenied, old_file},
      {"an unlink", [] { return dos_unlink("OLD.DAT"); }, -1, kDosAccessDenied, old_file},
      {"a rename", [] { return dos_rename("OLD.DAT", "MOVED.DAT"); }, -1, kDosAccessDenied,
       [&] { return old_file() && !std::filesystem::exists(drive() / "MOVED.DAT"); }},
      {"a new folder", [] { return dos_mkdir("SAVES"); }, kDosAccessDenied, -1,
       [&] { return !std::filesystem::exists(drive() / "SAVES"); }},
      {"a folder removed", [] { return dos_rmdir("EMPTY"); }, kDosAccessDenied, -1,
       [&] { return std::filesystem::is_directory(drive() / "EMPTY"); }},
      {"a file made read-only", [] { return dos_setfileattr("OLD.DAT", kAttrReadOnly); }, kDosAccessDenied, -1,
       [&] { return !read_only(drive() / "OLD.DAT"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dos_close_all();
    for (const auto& entry : std::filesystem::directory_iterator(drive())) std::filesystem::remove_all(entry.path());
    std::filesystem::create_directory(drive() / "EMPTY");
    write_file(drive() / "OLD.DAT", "old bytes");
    open_for_writing = dos_open("OLD.DAT", kOpenReadWrite | kOpenBinary);  // no change: not counted
    ASSERT_GE(open_for_writing, 0);

    set_file_fault_plan({.at = 0, .fault = FileFault::kFullDisk});
    dos_set_last_error(kDosOk);
    EXPECT_EQ(c.call(), c.failed);
    EXPECT_EQ(dos_last_error(), c.error < 0 ? kDosOk : c.error);
    EXPECT_TRUE(c.unchanged());
    EXPECT_TRUE(file_fault_struck());
    // Only that call failed: the same call now goes through.
    EXPECT_NE(c.call(), c.failed);
    EXPECT_FALSE(c.unchanged());
    EXPECT_EQ(file_changes_counted(), 2);
    if (stream) dos_fclose(stream), stream = nullptr;
    clear_file_fault_plan();
  }
}

// Only calls that would change the disk are counted, from the moment the plan
// is set: reads, searches, closes, an open of a file that is there, a write to
// NUL and calls refused before they reach the disk are no steps.
TEST_F(FileFaultsTest, OnlyCallsThatWouldChangeTheDiskAreCounted) {
  write_file(drive() / "OLD.DAT", "old bytes");
  ASSERT_GE(dos_creat("BEFORE.DAT"), 0);  // before the plan: not counted
  set_file_fault_plan({});
  char buffer[16];
  int h = dos_open("OLD.DAT", kOpenReadWrite | kOpenCreate | kOpenBinary);
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos_read(h, buffer, sizeof buffer), 9);
  EXPECT_EQ(dos_write(h, "", 0), 0);
  dos_close(h);
  DosFindData found;
  EXPECT_EQ(dos_findfirst("*.DAT", 0, &found), 0);
  dos_findclose(&found);
  EXPECT_EQ(dos_unlink("MISSING.DAT"), -1);
  EXPECT_EQ(dos_rename("OLD.DAT", "BEFORE.DAT"), -1) << "the new name exists";
  EXPECT_EQ(dos_mkdir("OLD.DAT"), kDosAccessDenied);
  h = dos_open("NUL", kOpenWrite);
  EXPECT_EQ(dos_write(h, "gone", 4), 4);
  dos_close(h);
  EXPECT_EQ(file_changes_counted(), 0);

  // A file written and put in place: its create, two writes, the old one's
  // removal and the rename are five steps.
  h = dos_creat("OLD.DA$");
  EXPECT_EQ(dos_write(h, "new ", 4), 4);
  EXPECT_EQ(dos_write(h, "bytes", 5), 5);
  dos_close(h);
  EXPECT_EQ(dos_unlink("OLD.DAT"), 0);
  EXPECT_EQ(dos_rename("OLD.DA$", "OLD.DAT"), 0);
  EXPECT_EQ(file_changes_counted(), 5);
  EXPECT_FALSE(file_fault_struck());
  EXPECT_EQ(read_file(drive() / "OLD.DAT"), "new bytes");
  // The removal and the rename are named with their numbers; after the plan
  // is cleared nothing more is.
  const std::vector<NamedFileChange>& named = file_names_changed();
  ASSERT_EQ(named.size(), 2u);
  EXPECT_EQ(named[0].at, 3);
  EXPECT_EQ(named[0].name, "OLD.DAT");
  EXPECT_TRUE(named[0].removal);
  EXPECT_EQ(named[1].at, 4);
  EXPECT_EQ(named[1].name, "OLD.DAT");
  EXPECT_FALSE(named[1].removal);
  clear_file_fault_plan();
  EXPECT_EQ(dos_rename("OLD.DAT", "NEW.DAT"), 0);
  EXPECT_EQ(file_names_changed().size(), 2u);
}

// Putting a file or a folder on the disk itself is a step too: on a full disk
// it fails, and the calls after it go through.
TEST_F(FileFaultsTest, AFlushToTheDiskIsAStepThatCanFail) {
  write_file(drive() / "OLD.DAT", "old bytes");
  const int h = dos_open("OLD.DAT", kOpenReadWrite | kOpenBinary);
  ASSERT_GE(h, 0);
  set_file_fault_plan({.at = 0, .fault = FileFault::kFullDisk});
  EXPECT_EQ(dos_commit(h), -1);
  EXPECT_EQ(dos_last_error(), kDosAccessDenied);
  EXPECT_EQ(dos_commit(h), 0);
  set_file_fault_plan({.at = 0, .fault = FileFault::kFullDisk});
  EXPECT_EQ(dos_commit_folder(""), kDosAccessDenied);
  EXPECT_EQ(dos_commit_folder(""), kDosOk);
  EXPECT_EQ(dos_commit_folder("MISSING"), kDosPathNotFound);
  EXPECT_EQ(file_changes_counted(), 2);
  clear_file_fault_plan();
  dos_close(h);
}

// A copy on a full disk says so, whether the new file could not be made or
// one of its writes failed.
TEST_F(FileFaultsTest, ACopyOnAFullDiskSaysItsWriteFailed) {
  write_file(drive() / "FROM.DAT", std::string(10000, 'x'));
  for (long at : {0L, 2L}) {
    set_file_fault_plan({.at = at, .fault = FileFault::kFullDisk});
    EXPECT_EQ(dos_copy_file("FROM.DAT", "NEW.DAT"), FileCopy::kWriteFailed) << "failing call " << at;
    clear_file_fault_plan();
    dos_unlink("NEW.DAT");
  }
}

// Switched off with the program ending there: the cut-off write puts its
// half on the disk, and the next file-changing call ends the program.
TEST_F(FileFaultsTest, SwitchedOffTheProgramEndsAtItsNextFileChange) {
  EXPECT_EXIT(
      {
        set_file_fault_plan({.at = 1, .fault = FileFault::kSwitchedOff, .program_ends = true});
        const int h = dos_creat("NEW.DA$");                   // step 0
        if (dos_write(h, "abcdefghij", 10) != 5) std::_Exit(1);  // step 1, cut off half-way
        dos_close(h);
        dos_mkdir("SAVES");  // ends here
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(kSwitchedOffExit), "");
  EXPECT_EQ(read_file(drive() / "NEW.DA$"), "abcde");
  EXPECT_FALSE(std::filesystem::exists(drive() / "SAVES"));
}

// Switched off during a write: half of that write reaches the disk, and from
// then on nothing changes it, while reads still see what is there.
TEST_F(FileFaultsTest, SwitchedOffDuringAWriteHalfOfItIsOnTheDiskAndNothingLater) {
  write_file(drive() / "OLD.DAT", "old bytes");
  set_file_fault_plan({.at = 2, .fault = FileFault::kSwitchedOff});
  int h = dos_creat("NEW.DA$");  // step 0
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos_write(h, "0123", 4), 4);        // step 1
  EXPECT_EQ(dos_write(h, "abcdefghij", 10), 5);  // step 2, cut off half-way
  EXPECT_TRUE(file_fault_struck());
  EXPECT_EQ(dos_write(h, "more", 4), 0);
  EXPECT_EQ(dos_close(h), 0) << "the handle is given back all the same";
  EXPECT_EQ(dos_creat("OTHER.DAT"), -1);
  EXPECT_EQ(dos_last_error(), kDosAccessDenied);
  EXPECT_EQ(dos_unlink("OLD.DAT"), -1);
  EXPECT_EQ(dos_rename("NEW.DA$", "NEW.DAT"), -1);
  EXPECT_EQ(dos_mkdir("SAVES"), kDosAccessDenied);
  DosFile* stream = dos_fopen("NEW.DA$", "a");
  ASSERT_NE(stream, nullptr) << "an open that changes nothing goes";
  dos_fprintf(stream, "lost");
  EXPECT_NE(dos_fclose(stream), 0) << "its flush reaches no disk";
  EXPECT_EQ(file_changes_counted(), 9);

  char buffer[16] = {};
  h = dos_open("NEW.DA$", kOpenRead | kOpenBinary);
  EXPECT_EQ(dos_read(h, buffer, sizeof buffer), 9);
  dos_close(h);
  EXPECT_EQ(std::string(buffer), "0123abcde");
  EXPECT_EQ(read_file(drive() / "OLD.DAT"), "old bytes");
  EXPECT_FALSE(std::filesystem::exists(drive() / "OTHER.DAT"));
  EXPECT_FALSE(std::filesystem::exists(drive() / "SAVES"));

  // A text write cut off puts half of what it was given, translated.
  set_file_fault_plan({.at = 1, .fault = FileFault::kSwitchedOff});
  h = dos_creat("LINES.TXT", kOpenText);
  EXPECT_EQ(dos_write(h, "a\nb\nc\nd\n", 8), 4);
  dos_close(h);
  EXPECT_EQ(read_file(drive() / "LINES.TXT"), "a\r\nb\r\n");
}

// The DOS services answer a full disk as DOS does: a create with the carry
// set and code 5, a write with fewer bytes written and no carry.
TEST_F(FileFaultsTest, TheInt21hCallsAnswerAFullDiskAsDosDoes) {
  constexpr uint16_t kSeg = 0x2000;
  std::memcpy(real_ptr(kSeg, 0), "SAVE.DAT", 9);
  std::memcpy(real_ptr(kSeg, 0x100), "bytes", 5);
  set_file_fault_plan({.at = 0, .fault = FileFault::kFullDisk});
  Regs r;
  r.ax = 0x3C00, r.ds = kSeg, r.dx = 0;
  int86(0x21, r);
  EXPECT_TRUE(r.carry());
  EXPECT_EQ(r.ax, kDosAccessDenied);
  EXPECT_FALSE(std::filesystem::exists(drive() / "SAVE.DAT"));

  set_file_fault_plan({.at = 1, .fault = FileFault::kFullDisk});
  r = Regs();
  r.ax = 0x3C00, r.ds = kSeg, r.dx = 0;
  int86(0x21, r);
  ASSERT_FALSE(r.carry());
  const uint16_t handle = r.ax;
  r = Regs();
  r.ax = 0x4000, r.bx = handle, r.cx = 5, r.ds = kSeg, r.dx = 0x100;
  int86(0x21, r);
  EXPECT_FALSE(r.carry());
  EXPECT_EQ(r.ax, 0) << "no byte written";
  dos_close(handle);
  EXPECT_EQ(read_file(drive() / "SAVE.DAT"), "");
}

// Clearing the plan, or booting the machine again, ends the fault.
TEST_F(FileFaultsTest, ClearingThePlanOrABootEndsTheFault) {
  set_file_fault_plan({.at = 0, .fault = FileFault::kSwitchedOff});
  EXPECT_EQ(dos_mkdir("A"), kDosAccessDenied);
  EXPECT_EQ(dos_mkdir("B"), kDosAccessDenied);
  clear_file_fault_plan();
  EXPECT_FALSE(file_fault_struck());
  EXPECT_EQ(dos_mkdir("A"), kDosOk);
  EXPECT_EQ(file_changes_counted(), 3) << "the count goes on";

  set_file_fault_plan({.at = 0, .fault = FileFault::kSwitchedOff});
  EXPECT_EQ(dos_mkdir("B"), kDosAccessDenied);
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
  EXPECT_EQ(file_changes_counted(), 0);
  EXPECT_EQ(dos_mkdir("B"), kDosOk);
  EXPECT_FALSE(file_fault_struck());
}

}  // namespace
}  // namespace pc
