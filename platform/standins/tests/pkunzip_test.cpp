// The archive tool stand-in: member selection, overwriting, refusal of names
// that would leave the folder, damaged archives, and its start through DOS exec.
#include <zip.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

namespace fs = std::filesystem;
using testing::read_file;
using testing::run_program;
using testing::write_file;

using Members = std::vector<std::pair<std::string, std::string>>;

// Writes a ZIP archive; stored (not compressed) members keep their bytes
// findable in the file, so a test can damage one.
void make_zip(const fs::path& path, const Members& members, bool stored = false) {
  // ZIP_TRUNCATE empties an archive already at `path`, so a test that rebuilds one never finds
  // members of an earlier build in it.
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, content] : members) {
    // With a last argument of 0, libzip neither copies nor frees the buffer; it reads `content` at
    // zip_close, which is fine because `members` outlives the call.
    zip_source_t* src = zip_source_buffer(z, content.data(), content.size(), 0);
    zip_int64_t index = zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_UTF_8);
    ASSERT_GE(index, 0) << name;
    // The choice of method only takes effect when zip_close writes the archive, so it can follow
    // zip_file_add.
    if (stored) zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
  }
  // zip_close is where the file is actually written; a failure here leaves no archive for the test
  // to read.
  ASSERT_EQ(zip_close(z), 0);
}

// Sorted in byte order, so upper case sorts first: "RNDADV.DTA" comes before "rndadv.crd" because
// 'R' is below 'r'.
std::vector<std::string> names_in(const fs::path& dir) {
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class PkunzipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Anything left at this name by an earlier run is removed first, so no test sees another's
    // files.
    base_ = testing::scratch_name("ndv-pkunzip");
    fs::remove_all(base_);
    // The working folder sits one level below `base_`, so a test can check that nothing was
    // written beside it.
    dir_ = base_ / "classic";
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(base_); }
  testing::ProgramRun unzip(const std::vector<std::string>& args) {
    // No environment is added, so NDV_DRIVE_C is unset and a DOS path starting with "\" resolves
    // from the working folder.
    return run_program(NDV_PKUNZIP, dir_, {}, args);
  }
  fs::path base_, dir_;
};

// The literal has 13 characters, and the explicit length of 14 also takes its closing NUL, so NULs
// at both ends, CR LF and 0x1A must all come through unchanged.
const std::string kBinary("\0\x01\r\n\x1a\xff record", 14);

TEST_F(PkunzipTest, ExtractsEveryMemberByteExact) {
  ASSERT_NO_FATAL_FAILURE(
      make_zip(dir_ / "RNDADV.DTA", {{"RNDADV.CRD", kBinary}, {"RNDADV.WPD", "weapons"}, {"NDVRUMORS", "r"}}));
  // The archive is named in lower case and is found by folding case. "*.*" must also match
  // NDVRUMORS, which has no extension.
  auto run = unzip({"-o", "rndadv.dta", "*.*"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(read_file(dir_ / "RNDADV.CRD"), kBinary);
  EXPECT_EQ(read_file(dir_ / "RNDADV.WPD"), "weapons");
  EXPECT_EQ(read_file(dir_ / "NDVRUMORS"), "r");
}

TEST_F(PkunzipTest, PatternsChooseMembersWithoutRegardToCase) {
  ASSERT_NO_FATAL_FAILURE(
      make_zip(dir_ / "RNDADV.DTA", {{"RNDADV.CRD", "c"}, {"rndadv.wpd", "w"}, {"RNDADV.THD", "t"}}));
  // Each pattern matches members in any case. A member with no file of its name already here is
  // written in its own spelling, as "rndadv.wpd" shows.
  auto run = unzip({"RNDADV.DTA", "*.crd", "*.WPD"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"RNDADV.CRD", "RNDADV.DTA", "rndadv.wpd"}));
  // No member matches the pattern, so the exit code is 11 even though the archive was read.
  EXPECT_EQ(unzip({"RNDADV.DTA", "*.XYZ"}).exit_code, 11);
}

TEST_F(PkunzipTest, ExistingFilesAreKeptUnlessOverwriteIsAsked) {
  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "RNDADV.DTA", {{"RNDADV.CRD", "new"}}));
  write_file(dir_ / "rndadv.crd", "old");
  // Only skipping happened, with nothing refused, so the exit code is still 0.
  auto run = unzip({"RNDADV.DTA"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("Skipping: rndadv.crd"), std::string::npos) << run.output;
  EXPECT_EQ(read_file(dir_ / "rndadv.crd"), "old");
  // The option is compared without regard to case, so "-O" works like "-o".
  run = unzip({"-O", "RNDADV.DTA"});
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(read_file(dir_ / "rndadv.crd"), "new") << "the file of another case is the one replaced";
  // The replacement goes through the existing spelling, so no second "RNDADV.CRD" appears beside
  // it.
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"RNDADV.DTA", "rndadv.crd"}));
}

TEST_F(PkunzipTest, MembersThatWouldLeaveTheFolderAreRefused) {
  // A host path with '/' separators is refused by has_folder_part before it can reach the disk.
  const std::string absolute = (base_ / "abs.txt").string();
  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "EVIL.ZIP", {{"../evil.txt", "x"},
                                                       {absolute, "x"},
                                                       {"C:EVIL.TXT", "x"},
                                                       {"sub\\evil.txt", "x"},
                                                       {"sub/evil.txt", "x"},
                                                       {"..", "x"},
                                                       {".profile", "x"},
                                                       {"GOOD.TXT", "good"}}));
  // With no dot in "evil", "evil.ZIP" is tried next and matches EVIL.ZIP without regard to case.
  auto run = unzip({"-o", "evil", "*.*"});  // ".ZIP" is found without being named
  // GOOD.TXT is unpacked but the rest are refused, which gives exit code 1 rather than 0.
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"EVIL.ZIP", "GOOD.TXT"}));
  // Only "classic" is here, so neither "../evil.txt" nor the absolute name landed outside the
  // working folder.
  EXPECT_EQ(names_in(base_), (std::vector<std::string>{"classic"}));
  EXPECT_NE(run.output.find("Refused: ../evil.txt"), std::string::npos) << run.output;
}

// Members the DOS layer could not open as the file of their name are skipped,
// each with a line; long names stay allowed.
TEST_F(PkunzipTest, MembersDosCannotOpenAsTheirFileAreSkipped) {
  // "TRAIL." passes safe_member_name but fails dos_refusal's trailing-dot check. "arch.zip"
  // differs from the archive only in case.
  const char* refused[] = {"NUL",       "CON",       "aux",   "PRN",        "COM1",      "LPT1",
                           "con.txt",   "Lpt3.DAT",  "A*B.TXT", "WHAT?.TXT", "TRAIL.",    " LEAD.TXT",
                           "PIPE|.TXT", "\xe2\x82\xac.TXT", "arch.zip"};
  Members members{{"RELIGIOUS.SCR", "long"}, {"GOOD.TXT", "good"}};
  for (const char* name : refused) members.emplace_back(name, "x");
  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "ARCH.ZIP", members));
  // Under -o, "arch.zip" would be matched to ARCH.ZIP by case folding and replace it. This copy
  // shows afterwards that it did not.
  std::string archive = read_file(dir_ / "ARCH.ZIP");
  auto run = unzip({"-o", "ARCH.ZIP"});
  EXPECT_EQ(run.exit_code, 1) << run.output;
  // RELIGIOUS.SCR is longer than 8.3 but is still unpacked under its whole name.
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"ARCH.ZIP", "GOOD.TXT", "RELIGIOUS.SCR"}));
  EXPECT_EQ(read_file(dir_ / "RELIGIOUS.SCR"), "long");
  EXPECT_EQ(read_file(dir_ / "ARCH.ZIP"), archive) << "the archive is not replaced by its member";
  // Every refused member gets its own line. The checks after this one pin down the stated reason
  // for three of them.
  for (const char* name : refused) EXPECT_NE(run.output.find(std::string("Refused: ") + name + " ("), std::string::npos) << name;
  EXPECT_NE(run.output.find("Refused: con.txt (a device name)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Refused: arch.zip (the archive's own name)"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Refused: TRAIL. (a name DOS cannot open)"), std::string::npos) << run.output;
}

// A small archive that unpacks to more than the limit: unpacking stops before
// the member that would pass it, and the exit code says so.
TEST_F(PkunzipTest, UnpackingStopsBeforeTheSizeLimit) {
  // One MiB plus one 33 MiB member stays under 64 MiB. Before B2, the budget left is 31 MiB less
  // one byte, below B2's 33 MiB header size, so main stops without opening it.
  const std::string third(33u << 20, '\0');  // two of them pass 64 MiB
  ASSERT_NO_FATAL_FAILURE(
      make_zip(dir_ / "BOMB.ZIP", {{"A.DAT", "a"}, {"B1.DAT", third}, {"B2.DAT", third}, {"Z.DAT", "z"}}));
  // Zeros compress so well that the whole archive stays under 1 MiB.
  EXPECT_LT(fs::file_size(dir_ / "BOMB.ZIP"), 1u << 20);
  auto run = unzip({"BOMB.ZIP"});
  EXPECT_EQ(run.exit_code, 50) << run.output;
  // Z.DAT is tiny but missing: the size stop ends the loop rather than skipping one member.
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"A.DAT", "B1.DAT", "BOMB.ZIP"}));
  EXPECT_EQ(fs::file_size(dir_ / "B1.DAT"), third.size());
  EXPECT_NE(run.output.find("Stopped: B2.DAT"), std::string::npos) << run.output;
}

TEST_F(PkunzipTest, MissingDamagedOrMisusedArchivesFailClearly) {
  auto run = unzip({"-o", "NOSUCH.DTA"});
  EXPECT_EQ(run.exit_code, 9);
  EXPECT_NE(run.output.find("NOSUCH.DTA not found"), std::string::npos) << run.output;

  // zip_open rejects this file outright, which main reports as exit code 3.
  write_file(dir_ / "JUNK.DTA", "this is not an archive at all");
  run = unzip({"JUNK.DTA"});
  EXPECT_EQ(run.exit_code, 3);
  EXPECT_NE(run.output.find("not a readable ZIP archive"), std::string::npos) << run.output;

  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "CUT.DTA", {{"A.DAT", std::string(5000, 'a')}}));
  std::string whole = read_file(dir_ / "CUT.DTA");
  // Half the file is gone, including the directory at its end. Whether opening or reading then
  // fails, the exit code is 3.
  write_file(dir_ / "CUT.DTA", whole.substr(0, whole.size() / 2));
  EXPECT_EQ(unzip({"CUT.DTA"}).exit_code, 3);

  // A member whose bytes no longer fit its checksum: reported, and nothing is
  // left behind in its place.
  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "BAD.DTA", {{"B.DAT", "the original contents"}}, true));
  // The member is stored uncompressed, so its text appears literally. One changed byte no longer
  // matches the checksum that zip_fclose checks.
  std::string bytes = read_file(dir_ / "BAD.DTA");
  size_t at = bytes.find("original");
  ASSERT_NE(at, std::string::npos);
  bytes[at] = 'X';
  write_file(dir_ / "BAD.DTA", bytes);
  // Despite -o, this file survives, because the bad member's temporary file is unlinked instead of
  // being renamed into place.
  write_file(dir_ / "B.DAT", "kept");
  run = unzip({"-o", "BAD.DTA"});
  EXPECT_EQ(run.exit_code, 3) << run.output;
  EXPECT_EQ(read_file(dir_ / "B.DAT"), "kept");
  // No ".pkunzip-" temporary file from mkstemp is left behind.
  for (const auto& name : names_in(dir_)) EXPECT_EQ(name.find(".pkunzip"), std::string::npos) << name;

  // Each of these is refused: no archive, an unknown option, a path through "..", and a pattern
  // with a folder part.
  EXPECT_EQ(unzip({}).exit_code, 10);
  EXPECT_EQ(unzip({"-z", "BAD.DTA"}).exit_code, 10);
  EXPECT_EQ(unzip({"..\\BAD.DTA"}).exit_code, 10);
  EXPECT_EQ(unzip({"BAD.DTA", "sub\\"}).exit_code, 10);
}

// A campaign's reset names its archive by a DOS path on drive C:, which is
// found inside the drive in any case and nowhere outside it.
TEST_F(PkunzipTest, AnArchiveNamedByADosPathOnDriveC) {
  // The folder and archive names are lower or mixed case, so entry_in has to match each part by
  // folding case.
  fs::create_directories(base_ / "Camp");
  ASSERT_NO_FATAL_FAILURE(
      make_zip(base_ / "Camp" / "camp.dta", {{"CAMP.CRD", "creatures"}, {"CAMP1.SMB", "objects"}, {"NOTES.TXT", "x"}}));
  std::map<std::string, std::string> env = {{"NDV_DRIVE_C", base_.string()}};
  // Of the listed patterns, only *.CRD and *.SMB match a member here.
  auto run = run_program(NDV_PKUNZIP, dir_, env,
                         {"-o", "C:\\CAMP\\CAMP.DTA", "*.CRD", "*.WPD", "*.THD", "*.ARD", "*.ACT", "*.CVE", "*.SMB",
                          "*.OUT", "*.OSM"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(read_file(dir_ / "CAMP.CRD"), "creatures");
  EXPECT_EQ(read_file(dir_ / "CAMP1.SMB"), "objects");
  EXPECT_FALSE(fs::exists(dir_ / "NOTES.TXT"));
  // A leading "\" with no drive starts from NDV_DRIVE_C, and each part is found in any case.
  EXPECT_EQ(run_program(NDV_PKUNZIP, dir_, env, {"\\camp\\camp.dta"}).exit_code, 0);
  // A part that does not exist means not found (9), not a refused path.
  EXPECT_EQ(run_program(NDV_PKUNZIP, dir_, env, {"C:\\NOSUCH\\CAMP.DTA"}).exit_code, 9);
  // These are refused: another drive, a ".." part, and a path with no parts at all.
  for (const char* refused : {"D:\\CAMP\\CAMP.DTA", "C:\\CAMP\\..\\CAMP\\CAMP.DTA", "C:\\"})
    EXPECT_EQ(run_program(NDV_PKUNZIP, dir_, env, {refused}).exit_code, 10) << refused;
  // A link out of the drive is refused.
  const testing::ScratchPath outside(fs::temp_directory_path() / ("ndv-pkunzip-outside-" + std::to_string(::getpid())));
  // The pid in the folder name keeps concurrent runs apart.
  fs::create_directories(outside);
  ASSERT_NO_FATAL_FAILURE(make_zip(outside / "OUT.DTA", {{"X.CRD", "x"}}));
  // entry_in follows the link by name, but realpath resolves it outside the drive's root, which
  // gives exit code 10.
  fs::create_directory_symlink(outside, base_ / "LINK");
  EXPECT_EQ(run_program(NDV_PKUNZIP, dir_, env, {"C:\\LINK\\OUT.DTA"}).exit_code, 10);
}

// The folder is read once: a member still finds a file that an earlier member
// of the same run has made, in any case.
TEST_F(PkunzipTest, AFileMadeByAnEarlierMemberIsFoundInAnyCase) {
  // The first member makes READ.ME and FolderIndex::add records it. The second then finds it by
  // folding case and, without -o, is skipped.
  ASSERT_NO_FATAL_FAILURE(make_zip(dir_ / "TWICE.ZIP", {{"READ.ME", "first"}, {"read.me", "second"}}));
  auto run = unzip({"TWICE.ZIP"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(names_in(dir_), (std::vector<std::string>{"READ.ME", "TWICE.ZIP"}));
  EXPECT_EQ(read_file(dir_ / "READ.ME"), "first");
  EXPECT_NE(run.output.find("Skipping: READ.ME"), std::string::npos) << run.output;
}

// More members than a ZIP directory counts: refused as damaged before any is
// unpacked; the most it counts is still read.
TEST_F(PkunzipTest, AnArchiveOfMoreThan65535MembersIsRefused) {
  int error = 0;
  zip_t* z = zip_open((dir_ / "MANY.ZIP").c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  // 65,535 members is exactly kMaxMembers, which is still allowed. The names run up to "M65534".
  for (int i = 0; i < 65535; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "M%05d", i);
    ASSERT_GE(zip_file_add(z, name, zip_source_buffer(z, "", 0, 0), 0), 0);
  }
  ASSERT_EQ(zip_close(z), 0);
  auto run = unzip({"MANY.ZIP", "M00007"});
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_TRUE(fs::exists(dir_ / "M00007"));

  // Opening without ZIP_TRUNCATE keeps the existing members, so one more makes 65,536.
  z = zip_open((dir_ / "MANY.ZIP").c_str(), 0, &error);
  ASSERT_NE(z, nullptr);
  ASSERT_GE(zip_file_add(z, "ONEMORE", zip_source_buffer(z, "", 0, 0), 0), 0);
  ASSERT_EQ(zip_close(z), 0);
  // Removing the earlier output lets the check below show that the refusal comes before anything
  // is unpacked.
  fs::remove(dir_ / "M00007");
  run = unzip({"MANY.ZIP", "M00007"});
  EXPECT_EQ(run.exit_code, 3) << run.output;
  EXPECT_NE(run.output.find("65536 members"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir_ / "M00007"));
}

// The way the games start it: by its DOS name through the exec call.
class PkunzipExecTest : public testing::MachineTest {};

TEST_F(PkunzipExecTest, StartsAsPkunzipExeFromTheCurrentDosFolder) {
  // The copy carries the DOS name the exec call looks up. dos_chdir below uses lower case for this
  // folder.
  fs::create_directory(drive() / "CLASSIC");
  fs::copy_file(NDV_PKUNZIP, drive() / "CLASSIC" / "PKUNZIP.EXE");
  ASSERT_NO_FATAL_FAILURE(
      make_zip(drive() / "CLASSIC" / "RNDADV.DTA", {{"RNDADV.THD", "things"}, {"RNDLV1", "level"}}));
  ASSERT_EQ(dos_chdir("classic"), kDosOk);
  int code = -1;
  // "> nul" sends the program's listing to the DOS null device.
  ASSERT_EQ(dos_spawn("PKUNZIP.EXE", "-o RNDADV.DTA *.* > nul", &code), kDosOk);
  EXPECT_EQ(code, 0);
  DosFile* f = dos_fopen("rndadv.thd", "rb");
  ASSERT_NE(f, nullptr);
  // The buffer starts zeroed and only 6 of its 16 bytes are filled, so the bytes after "things"
  // stay NUL for EXPECT_STREQ.
  char text[16] = {};
  EXPECT_EQ(dos_fread(text, 1, sizeof text, f), 6u);
  EXPECT_STREQ(text, "things");
  dos_fclose(f);
  // The program's exit code comes back through dos_spawn unchanged.
  ASSERT_EQ(dos_spawn("PKUNZIP.EXE", "-o NOSUCH.DTA > nul", &code), kDosOk);
  EXPECT_EQ(code, 9);
}

}  // namespace
}  // namespace pc
