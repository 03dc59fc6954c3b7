// Folders, directory searches with wildcards and attributes, free space.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/dos/dos_wildcard.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::write_file;

// The fixture's drive mixes cases (NDV.CNF beside ndv.hsc), names with no extension, a name with
// two dots (B.TXT.BAK), a host dot-file and two folders, one of which has an extension, so each
// wildcard rule below has something to match or skip.
class DirectoryTest : public testing::MachineTest {
 protected:
  void SetUp() override {
    MachineTest::SetUp();
    // Each file holds one byte, so a search can check for a size of 1.
    for (const char* name : {"NDV.CNF", "ndv.hsc", "RNDLV1", "RNDLV12", "PLAYED1", "A.TXT", "B.TXT.BAK"})
      write_file(drive() / name, "x");
    // None of the expected lists below contains this dot-file, so searches leave host dot-files
    // out.
    write_file(drive() / ".hidden", "x");
    // SAVES and Bjorn.CHR are folders, so they appear only in a search made with kAttrDirectory.
    fs::create_directory(drive() / "SAVES");
    fs::create_directory(drive() / "Bjorn.CHR");
  }

  // Gathers every name that dos_findfirst and then dos_findnext return, in their order. If the
  // first call fails the vector is empty. Attributes 0 asks for plain files only.
  std::vector<std::string> find_all(const char* pattern, unsigned attributes = 0) {
    std::vector<std::string> names;
    DosFindData f;
    // The loop ends at the first answer other than kDosOk, so any error ends the list, not only
    // kDosNoMoreFiles.
    for (int err = dos_findfirst(pattern, attributes, &f); err == kDosOk; err = dos_findnext(&f))
      names.push_back(f.name);
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(DirectoryTest, WildcardsFollowDosRules) {
  struct Case {
    const char* pattern;
    Names names;
  };
  // The lists are in byte order, so upper-case names come before "ndv.hsc". "*" matches as "*.*"
  // does, and "*." matches only names without an extension. B.TXT.BAK matches "*.*" but not
  // "*.txt", and "RNDLV?" misses RNDLV12 because it has one character too many.
  const Case cases[] = {
      {"*.*", {"A.TXT", "B.TXT.BAK", "NDV.CNF", "PLAYED1", "RNDLV1", "RNDLV12", "ndv.hsc"}},
      {"*", {"A.TXT", "B.TXT.BAK", "NDV.CNF", "PLAYED1", "RNDLV1", "RNDLV12", "ndv.hsc"}},
      {"*.", {"PLAYED1", "RNDLV1", "RNDLV12"}},
      {"NDV.*", {"NDV.CNF", "ndv.hsc"}},
      {"*.txt", {"A.TXT"}},
      {"RNDLV?", {"RNDLV1"}},
      {"RNDLV??", {"RNDLV1", "RNDLV12"}},  // a trailing "?" may stand for nothing
      {"?.TXT", {"A.TXT"}},
      {"nDv.CnF", {"NDV.CNF"}},
      {"NOTHERE.*", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(find_all(c.pattern), c.names) << c.pattern;
  // These are static_asserts, so dos_wildcard_match runs at compile time. A "?" that ends a part
  // may match nothing ("FOO?.C" against "FOO.C"), but a "?" with a letter after it must still
  // match one character, so "F?O" fails against "FO".
  static_assert(dos_wildcard_match("FOO?.C", "FOO.C"));
  static_assert(!dos_wildcard_match("F?O", "FO"));
}

TEST_F(DirectoryTest, FoldersComeOnlyWhenAskedFor) {
  // Bjorn.CHR fits the pattern, but it is skipped because the search did not ask for folders.
  EXPECT_EQ(find_all("*.CHR"), Names{});
  EXPECT_EQ(find_all("*.CHR", kAttrDirectory), Names{"Bjorn.CHR"});
  DosFindData f;
  ASSERT_EQ(dos_findfirst("SAVES", kAttrDirectory, &f), kDosOk);
  EXPECT_EQ(f.attrib & kAttrDirectory, kAttrDirectory);
  // Asking for folders still finds plain files: the directory attribute adds folders to the search
  // and does not limit it to them.
  ASSERT_EQ(dos_findfirst("NDV.CNF", kAttrDirectory, &f), kDosOk);
  EXPECT_EQ(f.attrib & kAttrDirectory, 0);
  EXPECT_EQ(f.size, 1u);
  EXPECT_GE(f.wr_date >> 9, 0);  // a packed date
}

TEST_F(DirectoryTest, SearchesInOtherFoldersAndFailures) {
  write_file(drive() / "SAVES" / "HERO.NVS", "hero!");
  DosFindData f;
  // The folder part of the pattern is matched without regard to case, after a backslash separator.
  ASSERT_EQ(dos_findfirst("saves\\*.nvs", 0, &f), kDosOk);
  EXPECT_STREQ(f.name, "HERO.NVS");
  EXPECT_EQ(f.size, 5u);
  EXPECT_EQ(dos_findnext(&f), kDosNoMoreFiles);
  // Once a search has run out, further calls keep answering kDosNoMoreFiles rather than starting
  // again.
  EXPECT_EQ(dos_findnext(&f), kDosNoMoreFiles) << "and stays over";
  EXPECT_EQ(dos_findfirst("NOFOLDER\\*.*", 0, &f), kDosPathNotFound);
  // A ".." that would climb above the drive root is answered as a missing path, and the host's
  // parent folder is never searched.
  EXPECT_EQ(dos_findfirst("..\\*.*", 0, &f), kDosPathNotFound);
  // A folder that exists but holds no match gives kDosNoMoreFiles, while a missing folder gives
  // kDosPathNotFound.
  EXPECT_EQ(dos_findfirst("*.XYZ", 0, &f), kDosNoMoreFiles);
}

// A name without wildcards is looked up in the drive's table of the folder's
// names, as opening a file finds it, not by reading the folder: in a folder
// of thousands of files it costs no more. It gives what a reading would:
// every spelling that differs only in case, in byte order; a folder only when
// asked for; nothing for a link out of the drive or a name longer than asked.
TEST_F(DirectoryTest, ASearchForOneNameReadsNoFolderAndFindsWhatAReadingWould) {
  fs::create_directory(drive() / "MANY");
  for (int i = 0; i < 500; ++i) write_file(drive() / "MANY" / ("T" + std::to_string(i) + ".map"), "x");
  write_file(drive() / "MANY" / "Same.Txt", "1");
  write_file(drive() / "MANY" / "SAME.TXT", "22");
  write_file(drive() / "MANY" / "RELIGIOUS.SCR", "3");
  fs::create_directory(drive() / "MANY" / "Sub.Dir");
  const testing::ScratchPath outside(drive().string() + "-outside");
  fs::create_directories(outside);
  write_file(fs::path(outside) / "SECRET.TXT", "outside");
  // The link points out of the drive, and the case "MANY\\LINK.TXT" expects no result for it.
  fs::create_symlink(fs::path(outside) / "SECRET.TXT", drive() / "MANY" / "link.txt");
  // This first lookup builds the table for MANY before the count of reads is taken, so building it
  // is not counted against the single-name lookups.
  EXPECT_EQ(find_all("MANY\\T7.MAP"), Names{"T7.map"});  // the folder's table is made
  DosFindData f;
  EXPECT_EQ(dos_findfirst("NOFOLDER\\SAME.TXT", 0, &f), kDosPathNotFound);  // and the root's
  // Every single-name lookup from here on must leave this count unchanged.
  const uint64_t reads = dos_folder_reads();
  const struct {
    const char* pattern;
    unsigned attributes;
    Names names;
  } cases[] = {
      {"many\\t499.MAP", 0, {"T499.map"}},
      {"MANY\\same.txt", 0, {"SAME.TXT", "Same.Txt"}},
      {"MANY\\SUB.DIR", 0, {}},
      {"MANY\\sub.dir", kAttrDirectory, {"Sub.Dir"}},
      {"MANY\\LINK.TXT", 0, {}},
      {"MANY\\NONE.MAP", 0, {}},
      {"MANY\\religious.scr", 0, {"RELIGIOUS.SCR"}},
  };
  // Both spellings of SAME.TXT come back in byte order ("SAME.TXT" before "Same.Txt"). Sub.Dir
  // comes back only when kAttrDirectory is given.
  for (const auto& c : cases) EXPECT_EQ(find_all(c.pattern, c.attributes), c.names) << c.pattern;
  ASSERT_EQ(dos_findfirst("MANY\\SAME.TXT", 0, &f), kDosOk);
  // The first match is SAME.TXT, and its size of 2 comes from that entry, not from Same.Txt, which
  // holds 1 byte.
  EXPECT_EQ(f.size, 2u) << "the entry's own size";
  // The last argument caps the name length at 12 characters. "RELIGIOUS.SCR" has 13, so it is not
  // found.
  EXPECT_EQ(dos_findfirst("MANY\\RELIGIOUS.SCR", 0, &f, 12), kDosNoMoreFiles) << "longer than 8.3";
  EXPECT_EQ(dos_folder_reads(), reads) << "no folder read whole";
  // A "?" in the pattern makes the search read MANY once, which the counter records.
  EXPECT_EQ(find_all("MANY\\SAME.TX?"), (Names{"SAME.TXT", "Same.Txt"}));
  EXPECT_EQ(dos_folder_reads(), reads + 1) << "a wildcard reads the folder";
}

TEST_F(DirectoryTest, Int21SearchFillsTheDiskTransferArea) {
  constexpr uint16_t kSeg = 0x2000;  // free conventional memory for the test's buffers
  // The pattern sits at 2000:0000, where DS:DX point for find-first.
  std::strcpy(reinterpret_cast<char*>(real_ptr(kSeg, 0)), "RNDLV*");
  Regs r;
  r.ah = 0x1A;  // DTA at 2000:0100
  r.ds = kSeg;
  r.dx = 0x100;
  // After function 1Ah, find-first writes its results at 2000:0100 instead of the default area.
  int86(0x21, r);
  std::vector<std::string> names;
  // The registers are cleared before each request, so values left from the last answer cannot feed
  // into the next one.
  r = Regs();
  r.ah = 0x4E;
  r.ds = kSeg;
  r.dx = 0;
  // Function 4Eh starts the search and 4Fh continues it. A set carry flag ends the loop, with the
  // DOS error in AX.
  for (int86(0x21, r); !r.carry(); r = Regs(), r.ah = 0x4F, int86(0x21, r)) {
    // The found name is a NUL-terminated string at offset 1Eh of the area. The attribute byte is
    // at 15h and the 32-bit size at 1Ah, which is 1 for each fixture file.
    names.emplace_back(reinterpret_cast<const char*>(real_ptr(kSeg, 0x100 + 0x1E)));
    EXPECT_EQ(peek8(kSeg * 16 + 0x100 + 0x15), kAttrArchive);
    EXPECT_EQ(peek32(kSeg * 16 + 0x100 + 0x1A), 1u);
  }
  EXPECT_EQ(r.ax, kDosNoMoreFiles);
  EXPECT_EQ(names, (Names{"RNDLV1", "RNDLV12"}));
  r = Regs();
  // Function 2Fh reads the area's address back in ES:BX, which shows that the earlier 1Ah call
  // stored it.
  r.ah = 0x2F;
  int86(0x21, r);
  EXPECT_EQ(r.es, kSeg);
  EXPECT_EQ(r.bx, 0x100);
}

TEST_F(DirectoryTest, MakeAndRemoveFolders) {
  EXPECT_EQ(dos_mkdir("WORLD"), kDosOk);
  // Making a folder that already exists under another case gives access denied.
  EXPECT_EQ(dos_mkdir("world"), kDosAccessDenied) << "exists";
  EXPECT_EQ(dos_mkdir("NO\\SUCH"), kDosPathNotFound);
  write_file(drive() / "WORLD" / "MAP.DAT", "m");
  EXPECT_EQ(dos_rmdir("WORLD"), kDosAccessDenied) << "not empty";
  EXPECT_EQ(dos_chdir("WORLD"), kDosOk);
  // The current folder cannot be removed, even when it is named by a full drive path, and neither
  // can the root.
  EXPECT_EQ(dos_rmdir("C:\\WORLD"), kDosCurrentDirectory);
  EXPECT_EQ(dos_rmdir("\\"), kDosCurrentDirectory);
  // The unlink resolves against the current folder WORLD.
  EXPECT_EQ(dos_unlink("MAP.DAT"), 0);
  EXPECT_EQ(dos_chdir("\\"), kDosOk);
  EXPECT_EQ(dos_rmdir("world"), kDosOk);
  EXPECT_FALSE(fs::exists(drive() / "WORLD"));
  // A plain file given to rmdir is answered as a missing path.
  EXPECT_EQ(dos_rmdir("NDV.CNF"), kDosPathNotFound);
}

// A folder holds only what a search lists when it is a folder of its own
// with plain files and folders in it, every one of them listed.
TEST_F(DirectoryTest, AFolderHoldsOnlyListedEntriesWithoutLinksOrHiddenFiles) {
  const struct {
    const char* what;
    void (*make)(const fs::path& drive);
    bool only_listed;
  } cases[] = {
      {"empty", [](const fs::path&) {}, true},
      {"plain files", [](const fs::path& d) { write_file(d / "ZED" / "PLAYER.PIC", "p"); write_file(d / "ZED" / "a.txt", "a"); }, true},
      {"a link to a file inside the drive", [](const fs::path& d) { fs::create_symlink(d / "A.TXT", d / "ZED" / "NOTES.TXT"); }, false},
      {"a link out of the drive", [](const fs::path& d) { fs::create_symlink("/etc/hostname", d / "ZED" / "notes.txt"); }, false},
      {"a hidden host file", [](const fs::path& d) { write_file(d / "ZED" / ".hidden", "h"); }, false},
      {"a folder", [](const fs::path& d) { fs::create_directory(d / "ZED" / "SUB"); }, true},
      {"a link to a folder", [](const fs::path& d) { fs::create_directory_symlink(d / "SAVES", d / "ZED" / "SUB"); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // ZED is rebuilt empty for each case, so entries from earlier cases do not carry into the next
    // check.
    fs::remove_all(drive() / "ZED");
    fs::create_directory(drive() / "ZED");
    c.make(drive());
    EXPECT_EQ(dos_folder_holds_only_listed_entries("ZED"), c.only_listed);
  }
  fs::remove_all(drive() / "ZED");
  // This time ZED itself is a link to SAVES, not a folder holding one.
  fs::create_directory_symlink(drive() / "SAVES", drive() / "ZED");
  EXPECT_FALSE(dos_folder_holds_only_listed_entries("ZED")) << "a folder that is a link to another";
  EXPECT_FALSE(dos_folder_holds_only_listed_entries("A.TXT")) << "a file";
  EXPECT_FALSE(dos_folder_holds_only_listed_entries("NOTHERE"));
}

TEST_F(DirectoryTest, FreeSpaceIsPlentyInTheShapeOfAH36) {
  Regs r;
  r.ah = 0x36;
  // DL 0 names the default drive.
  r.dl = 0;
  int86(0x21, r);
  // Function 36h returns sectors per cluster in AX, free clusters in BX and bytes per sector in
  // CX. Their product is the free byte count, and DX holds the total clusters.
  uint64_t free_bytes = uint64_t(r.ax) * r.bx * r.cx;
  EXPECT_GE(free_bytes, 1'000'000'000u);
  EXPECT_GE(r.dx, r.bx) << "total clusters";
  EXPECT_EQ(free_bytes, dos_free_bytes());
  r = Regs();
  r.ah = 0x36;
  r.dl = 4;  // D:
  int86(0x21, r);
  // For a drive that does not exist, AX is FFFFh.
  EXPECT_EQ(r.ax, 0xFFFF);
}

}  // namespace
}  // namespace pc
