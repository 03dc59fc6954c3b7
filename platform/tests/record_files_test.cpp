// Snapshots and the sound record are written by temporary name and rename:
// never through a link, and never left empty or cut when the disk is full.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>

#include "platform/bios/keyboard_internal.h"
#include "platform/clock_internal.h"
#include "platform/record_file.h"
#include "platform/sound/speaker.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// Lists only the entries directly in `folder`, without descending into subfolders.
std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Each test gets a snapshot folder and an outside folder, with a "victim" file that links point
// at. A link written through would change its text.
class RecordFilesTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    fs::create_directories(snaps());
    fs::create_directories(outside());
    write_file(outside() / "victim", "keep me");
  }
  fs::path snaps() const { return drive() / "snaps"; }
  fs::path outside() const { return drive() / "outside"; }
};

TEST_F(RecordFilesTest, SnapshotsReplaceLinksInsteadOfWritingThroughThem) {
  fs::create_symlink(outside() / "victim", snaps() / "screen.txt");
  fs::create_symlink(outside() / "victim", snaps() / "screen.attr.txt");
  // This link is dangling: writing through it would create "created" outside.
  fs::create_symlink(outside() / "created", snaps() / "dangling.txt");
  write_file(snaps() / "old.txt", "an older snapshot");
  // The "screen" name produces both screen.txt and screen.attr.txt.
  ASSERT_TRUE(write_snapshot(snaps().string(), "screen"));
  ASSERT_TRUE(write_snapshot(snaps().string(), "dangling"));
  ASSERT_TRUE(write_snapshot(snaps().string(), "old"));
  EXPECT_EQ(read_file(outside() / "victim"), "keep me");
  EXPECT_FALSE(fs::exists(outside() / "created"));
  for (const char* name : {"screen.txt", "screen.attr.txt", "dangling.txt", "old.txt"}) {
    SCOPED_TRACE(name);
    // symlink_status does not follow a link, so a regular file here means the link itself was
    // replaced.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(snaps() / name)));
    // A text snapshot is 25 lines of 81 bytes, and an attribute snapshot 25 lines of 161 bytes.
    EXPECT_EQ(fs::file_size(snaps() / name), std::string(name).find("attr") == std::string::npos ? 25u * 81 : 25u * 161);
  }
  // Six files: one text and one attribute file for each of the three names, and nothing else.
  EXPECT_EQ(names_in(snaps()).size(), 6u) << "no temporary files are left";
}

TEST_F(RecordFilesTest, TheSoundRecordReplacesALinkInsteadOfWritingThroughIt) {
  fs::create_symlink(outside() / "victim", drive() / "sound.wav");
  fs::create_symlink(outside() / "created", drive() / "dangling.wav");
  for (const char* name : {"sound.wav", "dangling.wav"}) {
    SCOPED_TRACE(name);
    Config c = base_config();
    c.audio_path = (drive() / name).string();
    ASSERT_NO_FATAL_FAILURE(Reboot(c));
    speaker_sound(441);
    delay_ms(50);
    // Powering off writes the sound record, so the file is checked only afterwards.
    power_off();
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(drive() / name)));
    EXPECT_EQ(read_file(drive() / name).substr(0, 4), "RIFF");
  }
  EXPECT_EQ(read_file(outside() / "victim"), "keep me");
  EXPECT_FALSE(fs::exists(outside() / "created"));
  // The fixture is left with a machine that has no audio path.
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
}

struct ChildRun {
  // Stays at -1 when the child did not exit normally, for example when it was killed by a signal.
  int exit_code = -1;
  std::string said;  // its standard error
};

// Runs `body` in a child process whose files may grow to 100 bytes only (the
// WAV header fits, a screen does not), as on a disk that is full. Standard
// error goes to a pipe, which the limit does not touch.
template <typename Body>
ChildRun run_on_a_full_disk(Body body) {
  int out[2];
  EXPECT_EQ(::pipe(out), 0);
  pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(out[1], 2);
    ::close(out[0]);
    // Soft and hard limits are both 100 bytes. SIGXFSZ is ignored, so a write past the limit fails
    // with EFBIG ("File too large") instead of killing the child.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::signal(SIGXFSZ, SIG_IGN);
    body();
    // The body is expected to end the process itself, so 98 marks a body that returned.
    std::_Exit(98);
  }
  ::close(out[1]);
  ChildRun run;
  char buffer[4096];
  // Reading ends only when every write end is closed. The parent has already closed its own copy,
  // so end of file comes when the child exits.
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) run.said.append(buffer, size_t(n));
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  return run;
}

// A full disk is said, leaves no empty or cut file, and the run does not end
// with the code of success.
TEST_F(RecordFilesTest, AFullDiskIsSaidLeavesNoFileAndTheExitCodeSaysSo) {
  Config c = base_config();
  c.snaps_dir = snaps().string();
  c.audio_path = (drive() / "sound.wav").string();
  power_off();
  auto run = [&](bool snapshot) {
    // 99 tells a failed boot apart from 98 and from the record failure code.
    if (!boot(c)) std::_Exit(99);
    speaker_sound(441);
    // Two seconds of sound need far more than the 100 bytes the limit allows.
    delay_ms(2000);  // more sound than the limit
    if (snapshot) keyboard_read();  // the script is over: final screen, exit code 3
    exit_program(0);
  };
  ChildRun r = run_on_a_full_disk([&] { run(true); });
  EXPECT_EQ(r.exit_code, kRecordFailedExitCode) << r.said;
  EXPECT_NE(r.said.find("could not write snapshot final in " + snaps().string() + ": File too large\n"),
            std::string::npos) << r.said;
  EXPECT_NE(r.said.find("could not write the sound record " + c.audio_path + ": File too large\n"),
            std::string::npos) << r.said;
  EXPECT_NE(r.said.find("ending (exit code 4)"), std::string::npos) << r.said;
  // An empty snapshot folder means no cut snapshot and no temporary file were left.
  EXPECT_TRUE(fs::is_empty(snaps()));
  EXPECT_FALSE(fs::exists(drive() / "sound.wav"));

  // Without the snapshot, only the sound record fails, and that alone must still give the failure
  // code.
  r = run_on_a_full_disk([&] { run(false); });
  EXPECT_EQ(r.exit_code, kRecordFailedExitCode) << r.said;
  EXPECT_FALSE(fs::exists(drive() / "sound.wav"));
  // Only the fixture's two folders remain, so no temporary file was left in the drive.
  EXPECT_EQ(names_in(drive()), (std::set<std::string>{"snaps", "outside"}));
  EXPECT_EQ(record_error_text(ENOSPC), "the disk is full");
  // A fresh machine is booted because these children booted their own copies and the fixture's
  // machine was powered off first.
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
}

TEST(RecordFile, WritingReplacesTheOldFileWholeOrNotAtAll) {
  // The process id in the folder name keeps concurrent test runs apart.
  const testing::ScratchPath folder(fs::temp_directory_path() / ("ndv-record-" + std::to_string(::getpid())));
  fs::create_directories(folder);
  std::string why;
  ASSERT_TRUE(write_record_file((folder / "a.txt").string(), "first", &why));
  ASSERT_TRUE(write_record_file((folder / "a.txt").string(), "second", &why));
  EXPECT_EQ(read_file(folder / "a.txt"), "second");
  // A missing folder makes the write fail, and `why` says why.
  EXPECT_FALSE(write_record_file((folder / "missing" / "a.txt").string(), "x", &why));
  EXPECT_FALSE(why.empty());
  fs::create_directory(folder / "dir.txt");
  EXPECT_FALSE(write_record_file((folder / "dir.txt").string(), "x", &why)) << "a folder is not replaced";
  // Only the two names remain, so no temporary file was left after either the successes or the
  // failures.
  EXPECT_EQ(names_in(folder), (std::set<std::string>{"a.txt", "dir.txt"}));
}

}  // namespace
}  // namespace pc
