// Snapshots: the PNG read back with libpng, the text and attribute files.
#include <png.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/memory_internal.h"
#include "platform/ports_internal.h"
#include "platform/tests/test_machine.h"
#include "platform/video.h"
#include "platform/video/tests/video_calls.h"
#include "platform/video/text_console.h"

namespace pc {
namespace {

namespace fs = std::filesystem;

// Reads the whole file into a string; binary mode keeps each line feed as one byte, so lines_of
// sees the bytes exactly as written.
std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits at each line feed and drops the feed. For "a\nb\n" it returns {"a", "b"} and start ends
// at 4, the text's size. A last piece with no final line feed is left out, and the expectation
// fails.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
    lines.push_back(text.substr(start, nl - start));
  EXPECT_EQ(start, text.size()) << "every line ends in a line feed";
  return lines;
}

std::string repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "é", two bytes, counts as
// one.
size_t code_points(const std::string& utf8) {
  size_t n = 0;
  for (char c : utf8) n += (uint8_t(c) & 0xC0) != 0x80;
  return n;
}

class SnapshotTest : public testing::MachineTest {
 protected:
  // The snapshot folder, two levels below the machine's drive.
  fs::path snaps() const { return drive() / "snaps" / "nested"; }
};

TEST_F(SnapshotTest, GraphicsSnapshotIsTheFrameAsPng) {
  ASSERT_EQ(testing::set_vesa_mode_103(), 0x004F);
  // Index 0 and then 256 triples fill the whole DAC. Red rises, green falls and blue rises at a
  // quarter of the rate, so swapped channels in the PNG would not match.
  outportb(0x3C8, 0);
  for (int i = 0; i < 256; ++i) {
    outportb(0x3C9, uint8_t(i % 64));
    outportb(0x3C9, uint8_t(63 - i % 64));
    outportb(0x3C9, uint8_t(i / 4));
  }
  uint8_t* window = linear(addr::kGraphicsWindow);
  // Eight 64 KiB banks are 512 KiB, which covers the 800 x 600 = 480000 visible bytes. The value
  // offset / 3 changes along the frame, so pixels differ.
  for (uint16_t bank = 0; bank < 8; ++bank) {
    testing::set_window(0, bank);
    for (uint32_t i = 0; i < 0x10000; ++i) window[i] = uint8_t((bank * 0x10000 + i) / 3);
  }
  ASSERT_TRUE(write_snapshot(snaps().string(), "frame"));

  // libpng's simplified API needs a zeroed png_image with its version set before reading begins.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, (snaps() / "frame.png").c_str()));
  EXPECT_EQ(image.width, 800u);
  EXPECT_EQ(image.height, 600u);
  EXPECT_EQ(image.format & PNG_FORMAT_FLAG_ALPHA, 0u) << "RGB, no alpha";
  // Asks for 8-bit RGB output, so the buffer holds 3 bytes per pixel whatever format the file
  // stores.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));

  std::vector<uint32_t> frame(800 * 600);
  render_frame(frame.data());
  for (size_t i = 0; i < frame.size(); ++i) {
    // Rebuilds an opaque ARGB word from the three bytes so it can be compared with render_frame.
    // For example, 10, 20, 30 becomes 0xFF0A141E.
    uint32_t got = 0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
    ASSERT_EQ(got, frame[i]) << "pixel " << i;
  }
  // A graphics snapshot writes the PNG and no text file.
  EXPECT_FALSE(fs::exists(snaps() / "frame.txt"));
}

TEST_F(SnapshotTest, TextSnapshotIsUtf8OfTheCellsWithHexAttributes) {
  crt::gotoxy(1, 1);
  crt::textcolor(crt::kWhite);
  crt::textbackground(crt::kBlue);
  // Code page 437 bytes, 15 cells in all. White on blue makes attribute 1Fh for each of them.
  const char line[] = "\xC9\xCD\xBB \x01 caf\x82 \xB0\xDB \x7F";
  console_write({line, sizeof line - 1});
  // 160 * 24 + 158 is the character byte of column 80 on row 25. Its attribute byte is left at
  // 07h.
  poke8(addr::kColourText + 160 * 24 + 158, 0);  // character 0 in the last cell
  ASSERT_TRUE(write_snapshot(snaps().string(), "screen"));

  auto text = lines_of(read_file(snaps() / "screen.txt"));
  ASSERT_EQ(text.size(), 25u);
  EXPECT_EQ(text[0], "╔═╗ ☺ café ░█ ⌂" + std::string(80 - 15, ' '));
  for (const std::string& l : text) EXPECT_EQ(code_points(l), 80u) << l;
  EXPECT_EQ(text[24], std::string(80, ' ')) << "character 0 shows as a blank";

  auto attributes = lines_of(read_file(snaps() / "screen.attr.txt"));
  ASSERT_EQ(attributes.size(), 25u);
  // The 15 written cells carry 1Fh, and the untouched rest keep the default 07h.
  EXPECT_EQ(attributes[0], repeat("1F", 15) + repeat("07", 65));
  for (const std::string& l : attributes) EXPECT_EQ(l.size(), 160u);
  EXPECT_EQ(attributes[1], repeat("07", 80));
  // The last two cells' hex pairs. Poking the character byte left the attribute of column 80
  // alone.
  EXPECT_EQ(attributes[24].substr(156), "0707");
  EXPECT_FALSE(fs::exists(snaps() / "screen.png"));
}

TEST_F(SnapshotTest, NamesThatWouldLeaveTheFolderAreRefused) {
  fs::create_directories(snaps());
  // An empty name, a parent reference, both kinds of separator and a drive prefix.
  for (const char* name : {"", "..", "../escape", "a/b", "a\\b", "C:x"}) {
    EXPECT_FALSE(write_snapshot(snaps().string(), name)) << name;
  }
  EXPECT_FALSE(fs::exists(drive() / "snaps" / "escape.txt"));
  // An empty folder shows that none of the refused names created a file.
  EXPECT_TRUE(fs::is_empty(snaps()));
}

}  // namespace
}  // namespace pc
