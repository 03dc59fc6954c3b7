// The drive's name tables: a folder is read once, and the names stay right
// whoever changes the folder afterwards (the program, or the host behind the
// drive's back), with every refusal of the drive kept.
#include <filesystem>
#include <string>

#include "platform/dos/dos_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::write_file;

class FolderNamesTest : public testing::MachineTest {
 protected:
  // The host entry a DOS name finds, or "" when none.
  std::string found(const char* name) {
    DosPath path;
    if (dos_resolve(name, DosLookup::kMustExist, &path) != kDosOk) return "";
    return fs::path(path.host).filename().string();
  }
  void make_dos_file(const char* name) {
    int handle = dos_creat(name);
    ASSERT_GE(handle, 0) << name;
    dos_close(handle);
  }
};

TEST_F(FolderNamesTest, AFolderIsReadOnceHoweverManyNamesAreLookedUpOrMadeInIt) {
  fs::create_directory(drive() / "HERO");
  for (int i = 0; i < 300; ++i) write_file(drive() / "HERO" / ("Map" + std::to_string(i) + ".nfo"), "x");
  EXPECT_EQ(found("hero\\MAP7.NFO"), "Map7.nfo");  // the root's table and HERO's are made
  const uint64_t reads = dos_folder_reads();
  for (int i = 0; i < 300; i += 7) {
    const std::string upper = "hero\\MAP" + std::to_string(i) + ".NFO";
    EXPECT_EQ(found(upper.c_str()), "Map" + std::to_string(i) + ".nfo");
  }
  for (int i = 0; i < 50; ++i) {
    const std::string fresh = "HERO\\New" + std::to_string(i) + ".Map";
    ASSERT_NO_FATAL_FAILURE(make_dos_file(fresh.c_str()));
  }
  EXPECT_EQ(found("HERO\\NEW49.MAP"), "New49.Map");
  EXPECT_EQ(found("HERO\\MISSING.MAP"), "");
  EXPECT_EQ(dos_folder_reads(), reads);
}

TEST_F(FolderNamesTest, TheProgramsOwnNewDeletedAndRenamedFilesAreSeenAtOnce) {
  fs::create_directory(drive() / "GAME");
  EXPECT_EQ(found("GAME\\SAVE.DAT"), "");  // the table is made here
  ASSERT_NO_FATAL_FAILURE(make_dos_file("game\\Save.dat"));
  EXPECT_EQ(found("GAME\\SAVE.DAT"), "Save.dat");
  ASSERT_EQ(dos_rename("GAME\\SAVE.DAT", "GAME\\Old.Dat"), kDosOk);
  EXPECT_EQ(found("GAME\\SAVE.DAT"), "");
  EXPECT_EQ(found("GAME\\OLD.DAT"), "Old.Dat");
  ASSERT_EQ(dos_unlink("game\\old.dat"), kDosOk);
  EXPECT_EQ(found("GAME\\OLD.DAT"), "");
  // A new file under a name that differs only in case is the same file.
  ASSERT_NO_FATAL_FAILURE(make_dos_file("GAME\\Log.Txt"));
  ASSERT_NO_FATAL_FAILURE(make_dos_file("GAME\\LOG.TXT"));
  int entries = 0;
  for (const auto& e : fs::directory_iterator(drive() / "GAME")) entries += e.is_regular_file();
  EXPECT_EQ(entries, 1);
}

TEST_F(FolderNamesTest, WhatTheHostChangesBehindTheDrivesBackIsSeenAtTheNextLookUp) {
  fs::create_directory(drive() / "GAME");
  EXPECT_EQ(found("GAME\\A.TXT"), "");
  struct Step {
    const char* what;
    void (*change)(const fs::path& game);
    const char* name;
    const char* entry;  // "" when the name finds nothing
  };
  const Step steps[] = {
      {"made", [](const fs::path& g) { write_file(g / "a.txt", "1"); }, "GAME\\A.TXT", "a.txt"},
      // Of names that differ only in case, the first in byte order.
      {"a second spelling", [](const fs::path& g) { write_file(g / "A.txt", "2"); }, "game\\a.TXT", "A.txt"},
      {"the first removed", [](const fs::path& g) { fs::remove(g / "A.txt"); }, "GAME\\A.TXT", "a.txt"},
      {"renamed", [](const fs::path& g) { fs::rename(g / "a.txt", g / "b.TXT"); }, "GAME\\B.TXT", "b.TXT"},
      {"renamed away", [](const fs::path&) {}, "GAME\\A.TXT", ""},
      {"moved out", [](const fs::path& g) { fs::rename(g / "b.TXT", g.parent_path() / "b.TXT"); }, "GAME\\B.TXT",
       ""},
      {"a folder made", [](const fs::path& g) { fs::create_directory(g / "Sub"); }, "GAME\\SUB", "Sub"},
      {"the folder made anew", [](const fs::path& g) {
         fs::remove_all(g);
         fs::create_directory(g);
         write_file(g / "c.txt", "3");
       },
       "GAME\\C.TXT", "c.txt"},
  };
  for (const Step& step : steps) {
    step.change(drive() / "GAME");
    EXPECT_EQ(found(step.name), step.entry) << step.what;
  }
}

TEST_F(FolderNamesTest, EntriesMadeBehindTheDrivesBackKeepEveryRefusal) {
  fs::create_directory(drive() / "GAME");
  const testing::ScratchPath outside(drive().string() + "-outside");
  fs::create_directories(outside);
  write_file(fs::path(outside) / "SECRET.TXT", "outside");
  EXPECT_EQ(found("GAME\\X"), "");  // the table is made before the entries come
  fs::create_symlink(fs::path(outside) / "SECRET.TXT", drive() / "GAME" / "link.txt");
  fs::create_symlink(fs::path(outside), drive() / "GAME" / "linkdir");
  write_file(drive() / "GAME" / ".hidden", "h");
  write_file(drive() / "GAME" / "con.txt", "not a device");
  EXPECT_EQ(found("GAME\\LINK.TXT"), "");
  EXPECT_EQ(found("GAME\\LINKDIR\\SECRET.TXT"), "");
  EXPECT_EQ(found("GAME\\.HIDDEN"), "");
  DosPath device;
  ASSERT_EQ(dos_resolve("GAME\\CON.TXT", DosLookup::kMustExist, &device), kDosOk);
  EXPECT_EQ(device.device, DosDevice::kCon);
}

}  // namespace
}  // namespace pc
