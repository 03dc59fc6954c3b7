// The data tools' support library: records, pictures and sounds byte for byte,
// faults with file and line, outputs written whole or not at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"
#include "data/tools/support/datatool.h"

namespace datatool {

namespace {

namespace fs = std::filesystem;

std::string bytes_of(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(char(v));
  return out;
}

// Fields are appended in call order, low byte first: u16(0x0302) gives 2 then 3, i16(-2) gives FE
// FF, and f32(1.0f) gives the IEEE bits 00 00 80 3F. The put_ calls write at an offset instead.
// Putting at 6 in an empty record makes it 8 bytes long, and the later put_u8 and put_i32 fill the
// zeros before it.
TEST(DatatoolBytes, FieldsAreLittleEndianInOrderAndAtTheirOffsets) {
  Bytes b;
  b.u8(0x01).u16(0x0302).u32(0x07060504).i16(-2).i32(-1).f32(1.0f);
  EXPECT_EQ(b.str(), bytes_of({1, 2, 3, 4, 5, 6, 7, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0x80, 0x3F}));
  Bytes record;
  record.put_u16(6, 0xBEEF);  // grows with zeros
  record.put_u8(0, 9);
  record.put_i32(2, -2);
  EXPECT_EQ(record.str(), bytes_of({9, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xEF, 0xBE}));
}

// A width counts the terminating zero unless the third argument is false. So "ab" in 4 gives ab
// and two zeros, while "abcd" would need 5 bytes. The result holds only the 8 bytes of the two
// accepted fields, so a refused call appends nothing.
TEST(DatatoolBytes, TextFieldsArePaddedAndRefusedWhenTooLong) {
  Bytes b;
  EXPECT_TRUE(b.text("ab", 4));
  EXPECT_FALSE(b.text("abcd", 4)) << "no room for the terminating zero";
  EXPECT_TRUE(b.text("abcd", 4, false));
  EXPECT_FALSE(b.text("abcde", 4, false));
  EXPECT_EQ(b.str(), std::string("ab\0\0abcd", 8));
}

std::vector<uint8_t> repeat(uint8_t value, int count) { return std::vector<uint8_t>(size_t(count), value); }

// Tabs, CR and LF part words just as spaces do, and a line of only white space gives no words at
// all.
TEST(DatatoolText, WordsSplitAtAnyWhiteSpace) {
  EXPECT_EQ(words_of("  sound\tBUZZ  len=0.1\r\n"), (std::vector<std::string>{"sound", "BUZZ", "len=0.1"}));
  EXPECT_TRUE(words_of(" \t\r\n").empty());
}

// A run byte is 192 plus its count, so at most 63 repeats fit. The 200 sevens become three runs of
// 63 (byte 255) and one of 11 (byte 203). A single byte of 192 or more still needs a run of one
// (193, then the value), or it would be read as a count. A lone 191 or 100 stays bare, and an
// empty row encodes to nothing.
TEST(DatatoolPcx, RowsAreRunsOfAtMost63AndHighBytesAreRunsOfOne) {
  EXPECT_EQ(pcx_encode_row(repeat(7, 200)), bytes_of({255, 7, 255, 7, 255, 7, 192 + 11, 7}));
  EXPECT_EQ(pcx_encode_row(repeat(200, 1)), bytes_of({193, 200}));
  EXPECT_EQ(pcx_encode_row(repeat(100, 1)), bytes_of({100}));
  const std::vector<uint8_t> mixed = {1, 1, 2, 191, 192, 192, 3};
  EXPECT_EQ(pcx_encode_row(mixed), bytes_of({194, 1, 2, 191, 194, 192, 3}));
  EXPECT_EQ(pcx_encode_row({}), "");
}

// Decodes as ndv's picture loader does: width from bytes per line, runs until
// width x height pixels are out, the palette from the last 769 bytes.
Picture decode(const std::string& file) {
  auto byte = [&](size_t at) { return uint8_t(file.at(at)); };
  auto word = [&](size_t at) { return int(byte(at) | byte(at + 1) << 8); };
  Picture p;
  // The width comes from the bytes-per-line word at 66, not from the window, so an odd-width
  // picture reads back at its padded even width.
  p.width = word(66);
  // The window words are inclusive: for the 100 x 30 sample, 29 - 0 + 1 gives 30 rows.
  p.height = word(10) - word(6) + 1;
  // The pixels start after the 128-byte header and stop before the 769-byte tail, which is one
  // marker byte and 768 palette bytes.
  size_t at = 128, end = file.size() - 769;
  while (p.pixels.size() < size_t(p.width) * size_t(p.height) && at < end) {
    uint8_t b = byte(at++);
    int count = 1;
    // A byte of 192 or more holds a count plus 192, and the next byte is the pixel value.
    if (b >= 192) {
      count = b - 192;
      b = byte(at++);
    }
    p.pixels.insert(p.pixels.end(), size_t(count), b);
  }
  EXPECT_EQ(at, end) << "the pixels end where the palette begins";
  // The tail must begin with the marker byte 12, placed just before the palette.
  EXPECT_EQ(byte(end), 12);
  p.palette.assign(file.begin() + ptrdiff_t(end) + 1, file.end());
  return p;
}

// The left half is all 200, so every pixel there needs the run encoding for high bytes. The right
// half changes from pixel to pixel, and i * 3 wraps past 255, so the palette entries differ from
// their neighbours.
Picture sample_picture(int width, int height) {
  Picture p;
  p.width = width;
  p.height = height;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) p.pixels.push_back(uint8_t(x < width / 2 ? 200 : (x * 7 + y) % 256));
  for (int i = 0; i < 768; ++i) p.palette[size_t(i)] = uint8_t(i * 3);
  return p;
}

TEST(DatatoolPcx, APictureReadsBackThroughTheGamesDecoderWithItsHeader) {
  Picture p = sample_picture(100, 30);
  std::string file = pcx_bytes(p);
  ASSERT_GE(file.size(), 128u + 769u);
  EXPECT_EQ(file.substr(0, 4), bytes_of({10, 5, 1, 8}));
  // The window runs from 0,0 to 99,29, and the two words after it hold 100 and 30.
  EXPECT_EQ(file.substr(4, 12), bytes_of({0, 0, 0, 0, 99, 0, 29, 0, 100, 0, 30, 0}));
  EXPECT_EQ(file.substr(64, 6), bytes_of({0, 1, 100, 0, 1, 0}));
  Picture back = decode(file);
  EXPECT_EQ(back.width, 100);
  EXPECT_EQ(back.height, 30);
  EXPECT_EQ(back.pixels, p.pixels);
  EXPECT_EQ(back.palette, p.palette);
}

// A width of 5 is stored as 6 bytes per line, and the extra pixel of each row reads back as 0.
// Fifteen pixels for a 4 x 4 picture, or an empty Picture, give an empty string rather than a
// file.
TEST(DatatoolPcx, AnOddWidthIsPaddedToAnEvenLineAndBadPicturesGiveNothing) {
  Picture p = sample_picture(5, 2);
  Picture back = decode(pcx_bytes(p));
  ASSERT_EQ(back.width, 6);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 5; ++x) EXPECT_EQ(back.pixels[size_t(y * 6 + x)], p.pixels[size_t(y * 5 + x)]);
    EXPECT_EQ(back.pixels[size_t(y * 6 + 5)], 0);
  }
  Picture wrong = sample_picture(4, 4);
  wrong.pixels.pop_back();
  EXPECT_EQ(pcx_bytes(wrong), "");
  EXPECT_EQ(pcx_bytes(Picture{}), "");
}

TEST(DatatoolPcx, APicFileIsThePrefixThenThePcxFile) {
  Picture p = sample_picture(8, 8);
  EXPECT_EQ(pic_bytes(p), std::string("PIC") + pcx_bytes(p));
}

// The 8-bit data chunk of 3 bytes gets a padding zero that is not counted in its length or in the
// RIFF size. In the 16-bit file the byte rate is 11025 x 2 = 22050 and the block align is 2.
TEST(DatatoolWav, HeadersAreExactAndAnOddChunkIsPadded) {
  const uint8_t eight[] = {128, 255, 0};
  std::string w8 = wav_bytes(std::span<const uint8_t>(eight), 22050);
  Bytes want;
  want.raw("RIFF").u32(36 + 4).raw("WAVE").raw("fmt ").u32(16).u16(1).u16(1).u32(22050).u32(22050).u16(1).u16(8);
  want.raw("data").u32(3).u8(128).u8(255).u8(0).u8(0);
  EXPECT_EQ(w8, want.str());
  const int16_t sixteen[] = {0, -1, 32767};
  std::string w16 = wav_bytes(std::span<const int16_t>(sixteen), 11025);
  Bytes want16;
  want16.raw("RIFF").u32(36 + 6).raw("WAVE").raw("fmt ").u32(16).u16(1).u16(1).u32(11025).u32(22050).u16(2).u16(16);
  want16.raw("data").u32(6).i16(0).i16(-1).i16(32767);
  EXPECT_EQ(w16, want16.str());
}

class DatatoolFiles : public tool_test::FolderTest {
 protected:
  DatatoolFiles() : FolderTest("datatool-test") {}
  static std::string read(const fs::path& p) { return tool_test::read_all(p); }
};

// A leading UTF-8 byte order mark is dropped, and CR LF and LF both end a line. The blank line is
// kept, the last line counts without an ending, and numbers start at 1. A missing file or a folder
// fails with "cannot read" and sets the usage-or-IO exit code.
TEST_F(DatatoolFiles, SourcesComeAsNumberedLinesWithoutLineEnds) {
  std::ofstream(dir_ / "src.txt", std::ios::binary) << "\xEF\xBB\xBFone\r\ntwo\n\nlast";
  Diagnostics diag("test");
  std::optional<Source> src = read_source(dir_ / "src.txt", diag);
  ASSERT_TRUE(src);
  ASSERT_EQ(src->lines.size(), 4u);
  EXPECT_EQ(src->lines[0].text, "one");
  EXPECT_EQ(src->lines[1].text, "two");
  EXPECT_EQ(src->lines[2].text, "");
  EXPECT_EQ(src->lines[3].number, 4);
  EXPECT_EQ(src->lines[3].text, "last");
  EXPECT_TRUE(diag.ok());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(read_source(dir_ / "missing.txt", diag));
  EXPECT_FALSE(read_source(dir_, diag)) << "a folder";
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("test: cannot read"), std::string::npos) << said;
  EXPECT_EQ(diag.exit_code(), kExitUsageOrIo);
}

// The report sorts by file name, then by line, whatever order the errors came in. Once 33 faults
// are held, it prints the total and a note that it stops.
TEST_F(DatatoolFiles, FaultsAreReportedByFileAndLineInOrder) {
  Diagnostics diag("test");
  diag.error("b.txt", 3, "third");
  diag.error("a.txt", 9, "ninth");
  diag.error("b.txt", 1, "first");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(diag.report(), kExitSourceFaults);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "a.txt:9: ninth\nb.txt:1: first\nb.txt:3: third\n");
  for (int i = 0; i < 30; ++i) diag.error("c.txt", i, "more");
  ::testing::internal::CaptureStderr();
  diag.report();
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("test: 33 faults in all, stopping here"), std::string::npos) << said;
}

// Missing folders are made for the output. A symlink in the output's place becomes a plain file,
// and its target is left as it was. A file standing where a folder is needed makes the write fail
// with the usage-or-IO code, and no .part temporary is left in the folder.
TEST_F(DatatoolFiles, OutputsAreWrittenWholeAndNeverThroughALink) {
  Diagnostics diag("test");
  ASSERT_TRUE(write_output(dir_ / "new" / "OUT.DAT", "abc", diag));
  EXPECT_EQ(read(dir_ / "new" / "OUT.DAT"), "abc");

  std::ofstream(dir_ / "outside.txt") << "keep";
  fs::create_symlink(dir_ / "outside.txt", dir_ / "LINKED.DAT");
  ASSERT_TRUE(write_output(dir_ / "LINKED.DAT", "new", diag));
  EXPECT_EQ(read(dir_ / "outside.txt"), "keep");
  EXPECT_FALSE(fs::is_symlink(dir_ / "LINKED.DAT"));
  EXPECT_EQ(read(dir_ / "LINKED.DAT"), "new");
  EXPECT_TRUE(diag.ok());

  std::ofstream(dir_ / "plain") << "x";
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(write_output(dir_ / "plain" / "OUT.DAT", "abc", diag)) << "a file in the way of the folder";
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(diag.exit_code(), kExitUsageOrIo);
  for (const auto& entry : fs::directory_iterator(dir_))
    EXPECT_EQ(entry.path().string().find(".part"), std::string::npos) << "a temporary left behind";
}

}  // namespace
}  // namespace datatool

// Ä, ä, ö and Ö map to 0x8E, 0x84, 0x94 and 0x99. A letter outside that set, or a sequence cut off
// at the end, is refused.
TEST(DatatoolText, Utf8BecomesCodePage437OrIsRefused) {
  std::string out;
  ASSERT_TRUE(datatool::utf8_to_cp437("K\xC3\x84P\xC3\x84L\xC3\xA4 \xC3\xB6\xC3\x96", &out));
  EXPECT_EQ(out, "K\x8EP\x8EL\x84 \x94\x99");
  EXPECT_FALSE(datatool::utf8_to_cp437("caf\xC3\xA9", &out));  // é is not in the game's font
  EXPECT_FALSE(datatool::utf8_to_cp437("cut\xC3", &out));
}
