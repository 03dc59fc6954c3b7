// Drive C:: case-insensitive names, the current directory, and paths that would
// leave the drive's folder.
#include <unistd.h>

#include <filesystem>

#include "platform/dos/dos_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::write_file;

// The fixture makes a sibling folder, named after the drive with "-outside" added, that holds
// SECRET.TXT. Tests use it to check that no DOS path reaches it.
class DriveTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    outside_ = drive().string() + "-outside";
    // Removing it first clears whatever an earlier run left behind, so SECRET.TXT is its only
    // file.
    fs::remove_all(outside_);
    fs::create_directories(outside_);
    write_file(outside_ / "SECRET.TXT", "outside");
  }
  void TearDown() override {
    MachineTest::TearDown();
    fs::remove_all(outside_);
  }
  fs::path outside_;
};

TEST_F(DriveTest, NamesAreFoundWithoutRegardToCaseAtEveryLevel) {
  fs::create_directories(drive() / "Saves" / "bjorn");
  write_file(drive() / "Saves" / "bjorn" / "Bjorn.nvs", "hero");
  // All five spellings resolve to one host path with the host's own case. The "." and ".." steps
  // fold away, forward slashes count as separators, and a trailing dot is dropped.
  for (const char* name : {"SAVES\\BJORN\\BJORN.NVS", "saves/bjorn/bjorn.nvs", "c:\\Saves\\BJORN\\bjorn.NVS",
                           "C:SAVES\\BJORN\\BJORN.NVS", "saves\\.\\bjorn\\..\\BJORN\\bjorn.nvs."}) {
    DosPath path;
    ASSERT_EQ(dos_resolve(name, DosLookup::kMustExist, &path), kDosOk) << name;
    // The expected path starts from the canonical drive, so dos_resolve gives the drive root with
    // its links resolved.
    EXPECT_EQ(path.host, (fs::canonical(drive()) / "Saves" / "bjorn" / "Bjorn.nvs").string()) << name;
  }
}

TEST_F(DriveTest, ANewFileTakesTheProgramsSpellingAndLaterOpensFindIt) {
  fs::create_directory(drive() / "GAME");
  // No entry by this name exists yet, so the new file keeps the program's spelling, Setup.Ndv.
  int h = dos_creat("game\\Setup.Ndv");
  ASSERT_GE(h, 0);
  dos_close(h);
  EXPECT_TRUE(fs::exists(drive() / "GAME" / "Setup.Ndv"));
  // A second create in another case reuses the existing entry, so the count of regular files stays
  // at 1 and not 2.
  h = dos_creat("GAME\\SETUP.NDV");  // the same file, not a second one
  dos_close(h);
  int entries = 0;
  for (auto& e : fs::directory_iterator(drive() / "GAME")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(DriveTest, NamesLongerThanEightDotThreeAreKeptWhole) {
  write_file(drive() / "RELIGIOUS.SCR", "rites");
  write_file(drive() / "NDVRUMORS", "rumours");
  // Names are not cut to 8.3, so RELIGIOUS.SCR is found by its whole name and RELIGIOU.SCR is not.
  EXPECT_TRUE(dos_exists("religious.scr"));
  EXPECT_TRUE(dos_exists("ndvrumors"));
  EXPECT_FALSE(dos_exists("RELIGIOU.SCR"));
}

TEST_F(DriveTest, PathsThatWouldLeaveTheDriveAreRefusedLikeMissingOnes) {
  fs::create_directory(drive() / "GAME");
  fs::create_symlink(outside_, drive() / "LINKDIR");
  fs::create_symlink(outside_ / "SECRET.TXT", drive() / "LINK.TXT");
  fs::create_symlink(outside_ / "NOWHERE.TXT", drive() / "DANGLING.TXT");
  // This relative path climbs out of the drive root and into the outside folder.
  std::string sibling = "..\\" + drive().filename().string() + "-outside\\SECRET.TXT";
  struct Case {
    std::string name;
    int error;
  };
  // Paths that leave the drive give kDosPathNotFound: through "..", another drive letter, an
  // absolute host path or a folder link. A file link out of the drive, a dangling link, a bad
  // character, a host dot-file or an overlong name give kDosFileNotFound, as a missing file would.
  const Case cases[] = {
      {"..\\x", kDosPathNotFound},
      {sibling, kDosPathNotFound},
      {"GAME\\..\\..\\SECRET.TXT", kDosPathNotFound},
      {"D:\\SECRET.TXT", kDosPathNotFound},
      {"A:SECRET.TXT", kDosPathNotFound},
      {"/etc/passwd", kDosPathNotFound},  // read as C:\etc\passwd
      {outside_.string() + "/SECRET.TXT", kDosPathNotFound},
      {"LINKDIR\\SECRET.TXT", kDosPathNotFound},
      {"LINK.TXT", kDosFileNotFound},
      {"DANGLING.TXT", kDosFileNotFound},
      {"BAD|NAME", kDosFileNotFound},
      {"TAB\tNAME", kDosFileNotFound},
      {".HIDDEN", kDosFileNotFound},
      {std::string(kDosMaxPath + 1, 'A'), kDosFileNotFound},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_open(c.name.c_str(), kOpenRead), -1) << c.name;
    EXPECT_EQ(dos_last_error(), c.error) << c.name;
  }
  // Creating through the dangling link would write outside.
  EXPECT_EQ(dos_creat("DANGLING.TXT"), -1);
  // The dangling link's target is still not there, so the create wrote nothing outside.
  EXPECT_FALSE(fs::exists(outside_ / "NOWHERE.TXT"));
  EXPECT_EQ(dos_chdir("LINKDIR"), kDosPathNotFound);
  // At the drive root, ".." is refused instead of leading to the host's parent folder.
  EXPECT_EQ(dos_chdir(".."), kDosPathNotFound);
  EXPECT_EQ(read_file(outside_ / "SECRET.TXT"), "outside");
}

TEST_F(DriveTest, LinksThatStayInsideTheDriveWork) {
  fs::create_directory(drive() / "REAL");
  write_file(drive() / "REAL" / "A.TXT", "inside");
  // The link's target is relative and stays inside the drive, so the link is followed.
  fs::create_directory_symlink("REAL", drive() / "ALIAS");
  int h = dos_open("alias\\a.txt", kOpenRead);
  EXPECT_GE(h, 0);
  dos_close(h);
}

TEST_F(DriveTest, ChdirAndGetcwdGiveDrivePaths) {
  EXPECT_EQ(dos_current_dir(), "C:\\");
  fs::create_directories(drive() / "GAMES" / "NDV");
  write_file(drive() / "GAMES" / "NDV" / "NDV.CNF", "cfg");
  EXPECT_EQ(dos_chdir("games\\ndv"), kDosOk);
  EXPECT_EQ(dos_current_dir(), "C:\\GAMES\\NDV");
  EXPECT_TRUE(dos_exists("NDV.CNF"));
  EXPECT_TRUE(dos_exists("\\GAMES\\NDV\\NDV.CNF"));
  EXPECT_EQ(dos_chdir(".."), kDosOk);
  EXPECT_EQ(dos_current_dir(), "C:\\GAMES");
  // A trailing backslash after a folder name is accepted.
  EXPECT_EQ(dos_chdir("NDV\\"), kDosOk);
  char buffer[16];
  EXPECT_STREQ(dos_getcwd(buffer, sizeof buffer), "C:\\GAMES\\NDV");
  // Five bytes cannot hold "C:\GAMES\NDV" with its NUL, so dos_getcwd returns nullptr.
  EXPECT_EQ(dos_getcwd(buffer, 5), nullptr);
  EXPECT_EQ(dos_chdir("NDV.CNF"), kDosPathNotFound) << "a file is no folder";
  EXPECT_EQ(dos_chdir("C:\\"), kDosOk);
  EXPECT_EQ(dos_current_dir(), "C:\\");
  std::string full;
  // dos_fullpath keeps the program's spelling ("games" rather than the host's GAMES) and folds the
  // "." and ".." steps.
  EXPECT_EQ(dos_fullpath("games\\.\\ndv\\..\\x.dat", &full), kDosOk);
  EXPECT_EQ(full, "C:\\games\\x.dat");
}

TEST_F(DriveTest, EmptyDriveSettingMeansTheHostCurrentFolder) {
  fs::path before = fs::current_path();
  fs::current_path(drive());
  Config c = base_config();
  // With an empty drive_c, the host's current folder at boot becomes the drive. The old folder is
  // restored right after the reboot, so the checks and later tests are not affected.
  c.drive_c.clear();
  ASSERT_NO_FATAL_FAILURE(Reboot(c));
  fs::current_path(before);
  EXPECT_EQ(dos_drive_root(), fs::canonical(drive()).string());
  EXPECT_EQ(dos_current_dir(), "C:\\");
}

// An outside program started from a subfolder runs there with the parent's
// drive: it starts in that folder, as a DOS child would.
TEST_F(DriveTest, StartedInsideAFolderOfTheDriveTheProgramStartsThere) {
  fs::create_directories(drive() / "Adv" / "rnd");
  fs::path before = fs::current_path();
  fs::current_path(drive() / "Adv" / "rnd");
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
  fs::current_path(before);
  // Booting in a host folder inside the drive makes it the DOS current folder, with the host's
  // spelling.
  EXPECT_EQ(dos_current_dir(), "C:\\Adv\\rnd");
  fs::current_path(drive());
  ASSERT_NO_FATAL_FAILURE(Reboot(base_config()));
  fs::current_path(before);
  EXPECT_EQ(dos_current_dir(), "C:\\");
}

}  // namespace
}  // namespace pc
