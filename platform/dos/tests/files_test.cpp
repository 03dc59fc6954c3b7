// Files by handle and by stream: text-mode translation, positions, modes.
#include <string>
#include <vector>

#include "platform/dos/dos_internal.h"
#include "platform/tests/run_program.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

using FilesTest = testing::MachineTest;
using testing::read_file;
using testing::write_file;

// Reads a whole handle `chunk` bytes at a time.
std::string read_in_chunks(int handle, unsigned chunk) {
  std::string all;
  std::vector<char> buffer(chunk);
  // Each pass appends only the n bytes dos_read returned; the loop ends at end of file (0) or on
  // an error (-1), so a failed read gives back what was read before it.
  for (int n; (n = dos_read(handle, buffer.data(), chunk)) > 0;) all.append(buffer.data(), size_t(n));
  return all;
}

TEST_F(FilesTest, TextReadTurnsCrLfIntoLfWhereverTheReadsSplit) {
  // A CR LF at every offset of a 3-byte read, a lone CR, a CR at the very end.
  const std::string raw = "ab\r\ncd\r\nef\rgh\r\n\r\n\rx\r";
  // Only a CR directly followed by LF is dropped: "ef\rgh" keeps its CR because 'g' follows it,
  // and the final "\rx\r" stays whole because no LF comes after either CR.
  const std::string text = "ab\ncd\nef\rgh\n\n\rx\r";
  write_file(drive() / "LINES.TXT", raw);
  // Chunks of 1 to 5 bytes split the CR LF pairs at every possible place; 64 takes the whole
  // 21-byte file in one read.
  for (unsigned chunk : {1u, 2u, 3u, 4u, 5u, 64u}) {
    int h = dos_open("LINES.TXT", kOpenRead | kOpenText);
    ASSERT_GE(h, 0);
    EXPECT_EQ(read_in_chunks(h, chunk), text) << "chunk " << chunk;
    dos_close(h);
  }
  // A binary read of the same file returns the bytes exactly as stored.
  int h = dos_open("LINES.TXT", kOpenRead | kOpenBinary);
  EXPECT_EQ(read_in_chunks(h, 3), raw);
  dos_close(h);
}

TEST_F(FilesTest, TextWriteTurnsLfIntoCrLfAndReadsBackTheSame) {
  const std::string text = "one\ntwo\r\nthree\rfour\n";
  int h = dos_creat("OUT.TXT", kOpenText);
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos_write(h, text.data(), unsigned(text.size())), int(text.size()));
  dos_close(h);
  // Every LF gains a CR, even one that already has a CR before it. So "two\r\n" is stored as
  // "two\r\r\n", while the lone CR in "three\rfour" is stored unchanged.
  EXPECT_EQ(read_file(drive() / "OUT.TXT"), "one\r\ntwo\r\r\nthree\rfour\r\n");
  // The lower-case name still finds OUT.TXT. Reading turns "\r\r\n" back into "\r\n", so the text
  // comes back exactly as written.
  h = dos_open("out.txt", kOpenRead);  // text is the default
  EXPECT_EQ(read_in_chunks(h, 7), text);
  dos_close(h);
}

TEST_F(FilesTest, CtrlZEndsATextReadButNotABinaryOne) {
  // The length is given explicitly so both 0x1A bytes are part of the 8-byte file.
  write_file(drive() / "OLD.TXT", std::string("text\r\n\x1a\x1a", 8));
  int h = dos_open("OLD.TXT", kOpenRead);
  // The text read stops at the first Ctrl-Z (0x1A). That leaves the handle at end of file, so
  // dos_eof reports 1.
  EXPECT_EQ(read_in_chunks(h, 64), "text\n");
  EXPECT_EQ(dos_eof(h), 1);
  dos_close(h);
  DosFile* f = dos_fopen("OLD.TXT", "rb");
  char buffer[16];
  EXPECT_EQ(dos_fread(buffer, 1, sizeof buffer, f), 8u);
  dos_fclose(f);
}

TEST_F(FilesTest, StreamsTranslateAndKeepExactPositions) {
  DosFile* f = dos_fopen("NOTES.TXT", "wt");
  ASSERT_NE(f, nullptr);
  dos_fputs("first\n", f);
  dos_fprintf(f, "%s %d\n", "second", 2);
  dos_fputc('x', f);
  EXPECT_EQ(dos_ftell(f), 18);  // "first\r\n" + "second 2\r\n" + "x"
  EXPECT_EQ(dos_fclose(f), 0);
  EXPECT_EQ(read_file(drive() / "NOTES.TXT"), "first\r\nsecond 2\r\nx");

  f = dos_fopen("notes.txt", "r");
  char line[32];
  ASSERT_NE(dos_fgets(line, sizeof line, f), nullptr);
  EXPECT_STREQ(line, "first\n");
  long second = dos_ftell(f);
  // The position counts bytes on disk, CR included. "first\r\n" is 7 bytes, although fgets
  // returned 6 characters.
  EXPECT_EQ(second, 7);
  EXPECT_STREQ(dos_fgets(line, sizeof line, f), "second 2\n");
  EXPECT_STREQ(dos_fgets(line, sizeof line, f), "x");
  // An fgets at end of file returns nullptr and sets the stream's end-of-file flag. The fseek
  // below clears that flag.
  EXPECT_EQ(dos_fgets(line, sizeof line, f), nullptr);
  EXPECT_TRUE(dos_feof(f));
  ASSERT_EQ(dos_fseek(f, second, kDosSeekSet), 0);
  EXPECT_FALSE(dos_feof(f));
  EXPECT_EQ(dos_fgetc(f), 's');
  dos_fclose(f);
}

TEST_F(FilesTest, RecordsRoundTripByteExactThroughUpdateMode) {
  std::string records(300, '\0');
  // Because 7 is odd, i*7 runs through all 256 byte values within the first 256 records' bytes.
  for (size_t i = 0; i < records.size(); ++i) records[i] = char(i * 7);  // every byte, CR and LF included
  DosFile* f = dos_fopen("HERO.DAT", "w+b");
  ASSERT_EQ(dos_fwrite(records.data(), 100, 3, f), 3u);
  // Rewrite record 1 in place after reading record 0, without a seek between.
  ASSERT_EQ(dos_fseek(f, 0, kDosSeekSet), 0);
  char record[100];
  ASSERT_EQ(dos_fread(record, 100, 1, f), 1u);
  std::string changed(100, 'R');
  // With no seek between them, the write lands at offset 100, right after the record just read.
  // That replaces record 1 and leaves the position at 200.
  ASSERT_EQ(dos_fwrite(changed.data(), 100, 1, f), 1u);
  EXPECT_EQ(dos_ftell(f), 200);
  dos_fclose(f);
  EXPECT_EQ(read_file(drive() / "HERO.DAT"), records.substr(0, 100) + changed + records.substr(200));

  int h = dos_open("HERO.DAT", kOpenRead | kOpenBinary);
  EXPECT_EQ(dos_filelength(h), 300);
  // 50 bytes before the end of a 300-byte file is 250. The read below asks for 100 bytes but gets
  // the 50 that remain.
  EXPECT_EQ(dos_lseek(h, -50, kDosSeekEnd), 250);
  EXPECT_EQ(dos_read(h, record, 100), 50);
  EXPECT_EQ(std::string(record, 50), records.substr(250));
  dos_close(h);
}

TEST_F(FilesTest, AppendWritesAtTheEnd) {
  write_file(drive() / "PLAYER.LOG", "day 1\r\n");
  DosFile* f = dos_fopen("PLAYER.LOG", "a");
  // Append mode is text by default, so "day 2\n" is stored as "day 2\r\n" after the existing line.
  dos_fputs("day 2\n", f);
  dos_fclose(f);
  EXPECT_EQ(read_file(drive() / "PLAYER.LOG"), "day 1\r\nday 2\r\n");
}

TEST_F(FilesTest, FailuresSayWhyInDosCodes) {
  EXPECT_EQ(dos_open("MISSING.DAT", kOpenRead), -1);
  EXPECT_EQ(dos_last_error(), kDosFileNotFound);
  // A missing folder in the path gives kDosPathNotFound, not kDosFileNotFound.
  EXPECT_EQ(dos_open("NOFOLDER\\X.DAT", kOpenRead), -1);
  EXPECT_EQ(dos_last_error(), kDosPathNotFound);
  EXPECT_EQ(dos_read(42, nullptr, 1), -1);
  EXPECT_EQ(dos_last_error(), kDosInvalidHandle);
  // kOpenCreate makes the file, but the handle is read-only, so the write below is refused with
  // kDosAccessDenied.
  int h = dos_open("NEW.DAT", kOpenRead | kOpenCreate | kOpenBinary);
  ASSERT_GE(h, 5) << "0-4 are the standard devices";
  EXPECT_EQ(dos_write(h, "x", 1), -1);
  EXPECT_EQ(dos_last_error(), kDosAccessDenied);
  // kOpenExclusive refuses a name that already exists, which NEW.DAT now does.
  EXPECT_EQ(dos_open("NEW.DAT", kOpenWrite | kOpenCreate | kOpenExclusive), -1);
  EXPECT_EQ(dos_last_error(), kDosFileExists);
  // An unknown mode letter fails both after a valid base letter ("rx") and as the base letter
  // itself ("q").
  EXPECT_EQ(dos_fopen("NEW.DAT", "rx"), nullptr);
  EXPECT_EQ(dos_fopen("NEW.DAT", "q"), nullptr);
  const char empty_mode[] = {'\0', 'b', '\0'};  // "" with bytes after it that must not be read
  EXPECT_EQ(dos_fopen("NEW.DAT", empty_mode), nullptr);
  std::filesystem::create_directory(drive() / "SAVES");
  EXPECT_EQ(dos_open("SAVES", kOpenRead), -1) << "a folder is no file";
  EXPECT_EQ(dos_last_error(), kDosAccessDenied);
  dos_close(h);
}

TEST_F(FilesTest, HandlesRunOutAndCloseAllFreesThem) {
  std::vector<int> open;
  // Every successful create of the same name takes a new handle, until the table is full.
  for (int h; (h = dos_creat("MANY.DAT")) >= 0;) open.push_back(h);
  EXPECT_EQ(dos_last_error(), kDosTooManyOpenFiles);
  // Handles 0 to 4 are the standard devices, so the table leaves kDosMaxHandles - 5 for files.
  // dos_close_all returns how many it closed, and the next create gets the lowest free handle, 5.
  EXPECT_EQ(int(open.size()), kDosMaxHandles - 5);
  EXPECT_EQ(dos_close_all(), kDosMaxHandles - 5);
  EXPECT_EQ(dos_creat("MANY.DAT"), 5);
}

// Every stream call refuses a closed or unknown stream as it refuses a bad
// handle, even once the slot is open again for another file.
TEST_F(FilesTest, ClosedAndUnknownStreamsAreRefused) {
  write_file(drive() / "A.TXT", "line one\nline two\n");
  DosFile* closed = dos_fopen("A.TXT", "r+");
  ASSERT_NE(closed, nullptr);
  ASSERT_EQ(dos_fclose(closed), 0);
  // This stream opens after the close, so the test checks that the old pointer stays refused even
  // though a slot is open again.
  DosFile* other = dos_fopen("B.TXT", "w");  // a new stream after the close
  ASSERT_NE(other, nullptr);
  // Zeroed, aligned memory of a good size that dos_fopen never returned.
  alignas(16) char junk[4096] = {};
  DosFile* unknown = reinterpret_cast<DosFile*>(junk);
  for (DosFile* f : {closed, unknown, static_cast<DosFile*>(nullptr)}) {
    SCOPED_TRACE(f == closed ? "closed" : f == unknown ? "unknown" : "null");
    char buffer[16] = "untouched";
    auto refused = [] { return dos_last_error() == kDosInvalidHandle; };
    // The error is reset before each call, so refused() sees what that call set and not a leftover
    // from an earlier call.
    dos_set_last_error(kDosOk);
    EXPECT_EQ(dos_fread(buffer, 1, sizeof buffer, f), 0u);
    EXPECT_TRUE(refused());
    EXPECT_STREQ(buffer, "untouched");
    dos_set_last_error(kDosOk);
    EXPECT_EQ(dos_fgets(buffer, sizeof buffer, f), nullptr);
    EXPECT_TRUE(refused());
    dos_set_last_error(kDosOk);
    EXPECT_EQ(dos_fprintf(f, "%d", 42), -1);
    EXPECT_TRUE(refused());
    dos_set_last_error(kDosOk);
    EXPECT_EQ(dos_fwrite("x", 1, 1, f), 0u);
    EXPECT_TRUE(refused());
    EXPECT_EQ(dos_fgetc(f), kDosEof);
    EXPECT_EQ(dos_ungetc('x', f), kDosEof);
    EXPECT_EQ(dos_fputc('x', f), kDosEof);
    EXPECT_EQ(dos_fputs("x", f), kDosEof);
    EXPECT_EQ(dos_fseek(f, 0, kDosSeekSet), -1);
    EXPECT_EQ(dos_ftell(f), -1);
    dos_rewind(f);
    // A null pointer is never passed to dos_fflush here; for null the expression yields kDosEof
    // directly.
    EXPECT_EQ(f ? dos_fflush(f) : kDosEof, kDosEof);
    EXPECT_EQ(dos_feof(f), 0);
    // A refused stream reports no end of file but does report an error.
    EXPECT_NE(dos_ferror(f), 0);
    dos_clearerr(f);
    EXPECT_EQ(dos_fileno(f), -1);
    dos_set_last_error(kDosOk);
    EXPECT_EQ(dos_fclose(f), kDosEof);
    EXPECT_TRUE(refused());
  }
  // The stream opened after the close still works. A.TXT keeps its bare LFs, so none of the
  // refused writes reached it.
  EXPECT_EQ(dos_fputs("still fine\n", other), 0);
  EXPECT_EQ(dos_fclose(other), 0);
  EXPECT_EQ(read_file(drive() / "B.TXT"), "still fine\r\n");
  EXPECT_EQ(read_file(drive() / "A.TXT"), "line one\nline two\n");
}

TEST_F(FilesTest, DeleteRenameAndAccess) {
  write_file(drive() / "NDV.HS$", "scores");
  write_file(drive() / "NDV.HSC", "old");
  // The rename is refused because "ndv.hsc" matches the existing NDV.HSC regardless of case.
  EXPECT_EQ(dos_rename("NDV.HS$", "ndv.hsc"), -1) << "the new name exists";
  EXPECT_EQ(dos_last_error(), kDosAccessDenied);
  EXPECT_EQ(dos_unlink("ndv.HSC"), 0);
  EXPECT_EQ(dos_rename("ndv.hs$", "ndv.hsc"), 0);
  EXPECT_EQ(read_file(drive() / "ndv.hsc"), "scores") << "the new name takes the program's spelling";
  EXPECT_TRUE(dos_exists("NDV.HSC"));
  EXPECT_FALSE(dos_exists("NDV.HS$"));
  EXPECT_EQ(dos_access("NDV.HSC", kAccessRead | kAccessWrite), 0);
  EXPECT_EQ(dos_setfileattr("NDV.HSC", kAttrReadOnly), 0);
  // The read-only attribute stops the delete, and clearing the attributes to 0 allows it again.
  EXPECT_EQ(dos_unlink("NDV.HSC"), -1) << "DOS keeps read-only files";
  EXPECT_EQ(dos_setfileattr("NDV.HSC", 0), 0);
  EXPECT_EQ(dos_unlink("NDV.HSC"), 0);
  EXPECT_EQ(dos_unlink("NDV.HSC"), -1);
  EXPECT_EQ(dos_last_error(), kDosFileNotFound);
}

TEST_F(FilesTest, CopyReplacesTheWholeDestinationAndNamesWhatFailed) {
  write_file(drive() / "SMALL.DAT", "0123456789");
  write_file(drive() / "BIG.DAT", std::string(100, 'x'));
  // The 100-byte destination ends up exactly 10 bytes long, with none of its old tail left.
  EXPECT_EQ(dos_copy_file("SMALL.DAT", "BIG.DAT"), FileCopy::kCopied);
  EXPECT_EQ(read_file(drive() / "BIG.DAT"), "0123456789");
  // Ten thousand bytes, each value repeated many times, to check a larger copy byte for byte.
  std::string large(10000, '\0');
  for (size_t i = 0; i < large.size(); ++i) large[i] = char(i * 7);
  write_file(drive() / "LARGE.DAT", large);
  EXPECT_EQ(dos_copy_file("LARGE.DAT", "COPY.DAT"), FileCopy::kCopied);
  EXPECT_EQ(read_file(drive() / "COPY.DAT"), large);
  EXPECT_EQ(dos_copy_file("MISSING.DAT", "BIG.DAT"), FileCopy::kNoSource);
  EXPECT_EQ(read_file(drive() / "BIG.DAT"), "0123456789") << "no source leaves the destination as it was";
  // The copy reports kWriteFailed when the destination's folder does not exist.
  EXPECT_EQ(dos_copy_file("SMALL.DAT", "NOWHERE\\X.DAT"), FileCopy::kWriteFailed);
}

TEST_F(FilesTest, NulSwallowsWritesAndReadsNothing) {
  // "nul" in lower case opens the device. Writes report every byte taken, reads return 0, and no
  // host file is made.
  int h = dos_open("nul", kOpenReadWrite);
  ASSERT_GE(h, 0);
  EXPECT_EQ(dos_write(h, "abc", 3), 3);
  char c;
  EXPECT_EQ(dos_read(h, &c, 1), 0);
  dos_close(h);
  EXPECT_FALSE(std::filesystem::exists(drive() / "nul"));
}

TEST_F(FilesTest, StreamsLeftOpenAreWrittenOutWhenTheMachineStops) {
  DosFile* f = dos_fopen("JOURNAL.TXT", "wb");
  // "kept" is only in the stream's buffer when the machine is powered off, and power_off writes it
  // to the file.
  dos_fputs("kept", f);
  power_off();
  EXPECT_EQ(read_file(drive() / "JOURNAL.TXT"), "kept");
  // The machine is booted again with the base configuration, and the test asserts that the boot
  // succeeds.
  ASSERT_TRUE(boot(base_config()));
}

}  // namespace
}  // namespace pc
