// A folder emptied by what a search lists: only a folder the game sees whole
// gives up its files, a link is never gone through, and what stays is named.
#include "ndv/base/folder_emptying.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace ndv {
namespace {

namespace fs = std::filesystem;

class FolderEmptyingTest : public pc::testing::MachineTest {
 protected:
  void put(const fs::path& file) {
    fs::create_directories((drive() / file).parent_path());
    std::ofstream(drive() / file) << file.string();
  }
  bool there(const fs::path& file) { return fs::exists(drive() / file) || fs::is_symlink(drive() / file); }
  static bool any(const std::string&) { return true; }
};

// A folder of files and folders: those seen whole are emptied and go, the
// one holding a file DOS cannot list and the one holding a link stay whole,
// a read-only file stays and is named, a file not taken stays, and nothing
// behind the link is touched.
TEST_F(FolderEmptyingTest, OnlyFoldersSeenWholeAreEmptiedAndWhatStaysIsNamed) {
  for (const char* file : {"TOP/A.TXT", "TOP/KEEP.ME", "TOP/SUB/C.TXT", "TOP/SUB/DEEP/D.TXT", "TOP/ODD/E.TXT",
                           "TOP/ODD/what?.txt", "TOP/HOLD/F.TXT", "TOP/RO/R.TXT", "OTHER/O.TXT"})
    put(file);
  fs::create_directory_symlink(drive() / "OTHER", drive() / "TOP/HOLD/LINKED");
  fs::permissions(drive() / "TOP/RO/R.TXT", fs::perms::owner_write, fs::perm_options::remove);
  const FolderEmptied left =
      empty_folder("TOP", [](const std::string& name) { return name != "KEEP.ME"; }, IntoFolders::kYes);
  EXPECT_FALSE(left.empty);
  EXPECT_EQ(left.unseen, (std::vector<std::string>{"TOP\\HOLD", "TOP\\ODD"}));
  EXPECT_EQ(left.failed, std::vector<std::string>{"TOP\\RO\\R.TXT"});
  for (const char* gone : {"TOP/A.TXT", "TOP/SUB"}) EXPECT_FALSE(there(gone)) << gone;
  for (const char* kept : {"TOP/KEEP.ME", "TOP/ODD/E.TXT", "TOP/ODD/what?.txt", "TOP/HOLD/F.TXT", "TOP/HOLD/LINKED",
                           "TOP/RO/R.TXT", "OTHER/O.TXT"})
    EXPECT_TRUE(there(kept)) << kept;
}

// A folder that is itself a link gives up nothing; one of taken files alone
// goes whole, and without IntoFolders::kYes a folder in it keeps it there.
TEST_F(FolderEmptyingTest, ALinkGivesUpNothingAndAFolderOfTakenFilesGoes) {
  put("OTHER/O.TXT");
  fs::create_directory_symlink(drive() / "OTHER", drive() / "LINKED");
  FolderEmptied left;
  EXPECT_FALSE(remove_folder("LINKED", any, IntoFolders::kYes, &left));
  EXPECT_EQ(left.unseen, std::vector<std::string>{"LINKED"});
  EXPECT_TRUE(there("OTHER/O.TXT") && there("LINKED"));

  put("WORLD/A.MAP");
  put("WORLD/INNER/B.MAP");
  EXPECT_FALSE(remove_folder("WORLD", any, IntoFolders::kNo));
  EXPECT_FALSE(there("WORLD/A.MAP"));
  EXPECT_TRUE(there("WORLD/INNER/B.MAP"));
  EXPECT_TRUE(remove_folder("WORLD", any, IntoFolders::kYes));
  EXPECT_FALSE(there("WORLD"));
}

}  // namespace
}  // namespace ndv
