// Pictures: the run code, reading pictures with their options, pictures made
// by a standard tool, the screen written as a PCX that a standard tool reads,
// and damaged files refused without harm.
#include "ndv/interface/pcx.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/startup.h"
#include "platform/video/vga_dac.h"

namespace ndv::testing {
namespace {

// The screen without the notebox, where refusals are written as notes.
std::vector<uint8_t> frame_but_notebox() {
  // Copies VRAM and zeroes the notebox rectangle, bounds included, so that a note printed during a
  // refusal does not upset a comparison of the screen.
  const uint8_t* v = pc::vesa_vram();
  std::vector<uint8_t> out(v, v + kScreenBytes);
  for (int y = kNoteboxTop; y <= kNoteboxBottom; ++y)
    for (int x = kNoteboxLeft; x <= kNoteboxRight; ++x) out[size_t(y) * 800 + size_t(x)] = 0;
  return out;
}

std::vector<uint8_t> encoded(const std::vector<uint8_t>& row) {
  std::vector<uint8_t> out;
  // The returned count must equal the number of bytes appended to out.
  int n = pcx_encode_row(row.data(), int(row.size()), out);
  EXPECT_EQ(n, int(out.size()));
  return out;
}

// A byte of 192 or more marks a run of 1..63 copies. 200 sevens give three full runs of 63 (code
// 255) and one run of 11 (192 + 11 = 203). A single 200, or 192, must be written as a one-byte run
// (193). Plain bytes under 192 stand alone, so 64 fours end in a bare 4.
TEST(PcxRuns, RunsOfAtMost63AndSingleHighBytesAsRuns) {
  struct Case {
    std::vector<uint8_t> row, code;
  } cases[] = {
      {std::vector<uint8_t>(200, 7), {255, 7, 255, 7, 255, 7, 192 + 11, 7}},
      {{200}, {193, 200}},
      {{100}, {100}},
      {{191, 192, 191}, {191, 193, 192, 191}},
      {{1, 1, 2, 3, 3, 3}, {194, 1, 2, 195, 3}},
      {std::vector<uint8_t>(63, 4), {255, 4}},
      {std::vector<uint8_t>(64, 4), {255, 4, 4}},
  };
  for (const Case& c : cases) EXPECT_EQ(encoded(c.row), c.code) << "row of " << c.row.size();
  std::vector<uint8_t> out;
  // pcx_write_run returns the number of bytes it wrote. A count of 0 writes nothing, 5 nines give
  // 197 9, and a single 9, being below 192, gives just 9.
  EXPECT_EQ(pcx_write_run(9, 0, out), 0);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(pcx_write_run(9, 5, out), 2);
  EXPECT_EQ(pcx_write_run(9, 1, out), 1);
  EXPECT_EQ(out, (std::vector<uint8_t>{197, 9, 9}));
}

// A 256-colour PCX made here: w x h pixels of index (x + 3y) % 251, palette
// entry i = (i / 4, 63 - i / 4, i % 64) in 8-bit values.
std::string make_pcx(int w, int h, int bytes_per_line = 0) {
  // Builds the standard 128-byte PCX header: manufacturer 10, version 5, RLE encoding 1, 8 bits
  // per pixel, and 1 plane at offset 65. The little-endian fields put xmax = w - 1 at 8, ymax = h
  // - 1 at 10, and bytes per line at 66.
  if (!bytes_per_line) bytes_per_line = w;
  std::string f(128, '\0');
  f[0] = 10, f[1] = 5, f[2] = 1, f[3] = 8, f[65] = 1;
  auto put = [&](int at, int v) { f[size_t(at)] = char(v & 0xFF), f[size_t(at + 1)] = char(v >> 8); };
  put(8, w - 1);
  put(10, h - 1);
  put(66, bytes_per_line);
  // Each byte is stored plain, except that values of 192 and above get the one-byte run prefix
  // 193. Padding columns beyond w follow the same formula.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < bytes_per_line; ++x) {
      uint8_t v = uint8_t((x + 3 * y) % 251);
      if (v >= 192) f += char(193);
      f += char(v);
    }
  // The 12 marker, then 768 palette bytes scaled by 4. Entry 10, for example, is (8, 244, 40),
  // which is (2, 61, 10) after division by 4.
  f += char(12);
  for (int i = 0; i < 256; ++i) f += {char(i / 4 * 4), char((63 - i / 4) * 4), char(i % 64 * 4)};
  return f;
}

class PcxTest : public GraphicsTest {
 protected:
  // Writes a picture into GFX as NAME.PIC (prefixed) for load_pcx ("NAME.PCX").
  void put_picture(const std::string& name, const std::string& pcx) {
    write_file(drive() / "GFX" / (name + ".PIC"), "PIC" + pcx);
  }
};

TEST_F(PcxTest, LoadsAPictureWithItsPaletteAtItsPlace) {
  put_picture("GRID", make_pcx(40, 30));
  // The name is accepted in lower case. The picture lands at (100, 50), and x = 140, just past its
  // width of 40, stays 0.
  ASSERT_EQ(load_pcx("grid.pcx", 100, 50), 1);
  for (int y : {0, 29})
    for (int x : {0, 17, 39}) EXPECT_EQ(vram(100 + x, 50 + y), (x + 3 * y) % 251) << x << "," << y;
  EXPECT_EQ(vram(140, 50), 0);
  // Palette values are stored in six-bit form (8-bit / 4), both in ui_palette and in the DAC:
  // green 244 becomes 61.
  EXPECT_EQ(palette_state.ui_palette[10 * 3 + 1], 63 - 2);
  pc::DacColour c = pc::dac_colour(10);
  EXPECT_EQ(c.g, 61);
}

TEST_F(PcxTest, NamesAndFilesThatAreNotRead) {
  put_picture("GRID", make_pcx(40, 30));
  std::vector<uint8_t> before = frame_but_notebox();
  // A wrong extension, a missing file, and a file whose first byte is not the PCX manufacturer 10
  // are all refused without touching the screen.
  EXPECT_EQ(load_pcx("GRID.BMP", 0, 0), 0);
  EXPECT_EQ(load_pcx("NONE.PCX", 0, 0), 0);
  put_picture("NOTPCX", std::string(2000, '\x05'));
  EXPECT_EQ(load_pcx("NOTPCX.PCX", 0, 0), 0);
  EXPECT_EQ(frame(), before);
  // Damaged files are refused with a note that names them.
  std::string cut = make_pcx(40, 30);
  // The header plus only 372 of the 1200 image bytes, followed by the full palette trailer.
  put_picture("CUT", cut.substr(0, 500) + cut.substr(cut.size() - 769));
  EXPECT_EQ(load_pcx("CUT.PCX", 0, 0), 0);
  EXPECT_EQ(notebox_state.lastnote, "!The picture GFX\\CUT.PIC is damaged.");
  // 610 rows do not fit on a 600-row screen. The cut-off file at 359 keeps the header and part of
  // the image but loses the palette trailer.
  put_picture("HUGE", make_pcx(800, 610).substr(0, 2000));
  EXPECT_EQ(load_pcx("HUGE.PCX", 0, 0), 0);
  EXPECT_EQ(notebox_state.lastnote, "!The picture GFX\\HUGE.PIC is too large.");
  put_picture("STUB", cut.substr(0, 300));
  EXPECT_EQ(load_pcx("STUB.PCX", 0, 0), 0);
  EXPECT_EQ(notebox_state.lastnote, "!The picture GFX\\STUB.PIC is too short.");
  EXPECT_EQ(frame_but_notebox(), before);
  // With a backslash the name is taken as it is, without the picture folder.
  write_file(drive() / "OWN.PIC", "PIC" + make_pcx(8, 8));
  // The picture is found at the root of C: and not under GFX.
  EXPECT_EQ(load_pcx("C:\\OWN.PCX", 0, 0), 1);
}

TEST_F(PcxTest, AWidePictureIsReadAsOnePixelAndATooLargeOneIsRefused) {
  put_picture("WIDE", make_pcx(1024, 4));
  fill_rect(0, 0, 50, 50, 9);
  // At 1024 pixels wide, only the first pixel (value 0) is drawn. Its neighbours to the right and
  // below keep the 9 from fill_rect.
  ASSERT_EQ(load_pcx("WIDE.PCX", 10, 10), 1);
  EXPECT_EQ(vram(10, 10), 0);
  EXPECT_EQ(vram(11, 10), 9);
  EXPECT_EQ(vram(10, 11), 9);
  // Bytes per line rule the width.
  put_picture("PAD", make_pcx(5, 3, 6));
  // With 6 bytes per line but a width of 5, column 5, value (5 + 0) % 251 = 5, is still drawn at x
  // = 205.
  ASSERT_EQ(load_pcx("PAD.PCX", 200, 200), 1);
  EXPECT_EQ(vram(205, 200), 5);
}

TEST_F(PcxTest, OptionFlags) {
  put_picture("GRID", make_pcx(40, 30));
  std::vector<uint8_t> before = frame();
  pc::DacColour c = pc::dac_colour(10);

  // no_blit leaves the screen unchanged but puts the picture in the back buffer at its place:
  // (117, 50) is column 17 of row 0, value 17. keep_palette leaves DAC entry 10 as it was.
  pcx_flags.no_blit = true;
  pcx_flags.keep_palette = true;
  ASSERT_EQ(load_pcx("GRID.PCX", 100, 50), 1);
  EXPECT_EQ(frame(), before);
  EXPECT_EQ(screen_buffers.back_buffer[50 * 800 + 117], 17);
  EXPECT_EQ(pc::dac_colour(10).g, c.g);
  pcx_flags = PcxFlags{};

  fill_rect(0, 0, 300, 300, 9);
  pcx_flags.transparent = true;
  std::string pcx = make_pcx(8, 2);
  // The first pixel byte becomes the run 193 followed by an inserted 255, so the picture starts
  // with one pixel of 255. Under transparent that pixel is not drawn, and the 9 beneath it shows.
  pcx[128] = char(193), pcx.insert(129, 1, char(255));  // first pixel 255
  put_picture("HOLE", pcx);
  ASSERT_EQ(load_pcx("HOLE.PCX", 20, 20), 1);
  EXPECT_EQ(vram(20, 20), 9);
  pcx_flags = PcxFlags{};

  pcx_flags.scale = 1;
  ASSERT_EQ(load_pcx("GRID.PCX", 0, 100), 1);
  // x = 27 keeping the 9 shows that the scaled row of 40 columns ends at x = 26.
  EXPECT_EQ(vram(26, 100), 42) << "column 39 of row 1 lands on (26, 0) last";
  EXPECT_EQ(vram(27, 100), 9);
  pcx_flags = PcxFlags{};

  clear_screen();
  pcx_flags.frame = true;
  ASSERT_EQ(load_pcx("GRID.PCX", 100, 100), 1);
  // With the frame option, (139, 129), where the picture's last pixel would be (39 + 87) % 251 =
  // 126, holds 7 instead, while (140, 130) outside the picture stays 0.
  EXPECT_EQ(vram(140, 130), 0);
  EXPECT_EQ(vram(139, 129), 7);
  pcx_flags = PcxFlags{};

  // The flag is consumed by the load. The DAC is left blank and the picture's palette is stored as
  // fade_target for a later fade_in.
  pcx_flags.recompute = 1;
  ASSERT_EQ(load_pcx("GRID.PCX", 0, 0), 1);
  EXPECT_EQ(pcx_flags.recompute, 0);
  EXPECT_EQ(pc::dac_colour(10).g, 0) << "blanked for a fade-in";
  EXPECT_EQ(palette_state.fade_target[10 * 3 + 1], 61);
}

std::string run_tool(const std::string& command) {
  std::string out;
  // Runs the command through the shell and collects all of its standard output, returning an empty
  // string if the pipe cannot be opened.
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  pclose(p);
  return out;
}

bool have_imagemagick() {
  // Both convert and identify must report ImageMagick before the tests use them.
  return run_tool("convert -version 2>/dev/null").find("ImageMagick") != std::string::npos &&
         run_tool("identify -version 2>/dev/null").find("ImageMagick") != std::string::npos;
}

TEST_F(PcxTest, ReadsAPictureMadeByAStandardTool) {
  if (!have_imagemagick()) GTEST_SKIP() << "ImageMagick is not installed";
  fs::path made = drive() / "made.pcx";
  // A 64x40 red-to-blue gradient reduced to 200 colours and saved as a palette PCX. The raw RGB
  // dump below gives 3 bytes per pixel to compare against.
  ASSERT_EQ(std::system(("convert -size 64x40 gradient:red-blue -colors 200 -type Palette " + made.string()).c_str()), 0);
  std::string rgb = run_tool("convert " + made.string() + " rgb:-");
  ASSERT_EQ(rgb.size(), 64u * 40 * 3);
  // With pic_variant off, the file is found in GFX under its own .PCX name, with no PIC prefix.
  pcx_flags.pic_variant = false;
  fs::rename(made, drive() / "GFX" / "MADE.PCX");
  ASSERT_EQ(load_pcx("MADE.PCX", 300, 300), 1);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 64; ++x) {
      int index = vram(300 + x, 300 + y);
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(palette_state.ui_palette[size_t(index) * 3 + size_t(c)], uint8_t(rgb[size_t((y * 64 + x) * 3 + c)]) / 4)
            << x << "," << y;
    }
}

TEST_F(PcxTest, SavedScreenReadsBackHereAndInAStandardTool) {
  // Stripes with varying left and right ends in colours 1..120, plus text, so that neighbouring
  // pixels differ.
  for (int y = 0; y < 600; y += 5) fill_rect(y % 97, y, 799 - y % 13, y + 2, (y / 5) % 250 + 1);
  out_text(100, 100, "Tundravale", 1015);
  std::vector<uint8_t> screen = frame();
  ASSERT_EQ(save_pcx("SHOT.PCX"), 1);
  std::string file = read_file(drive() / "SHOT.PCX");
  std::string form = read_file(drive() / "pcxform.dat");
  // The saved file ends with the template's 12 marker and palette, the last 769 bytes of
  // pcxform.dat.
  EXPECT_EQ(file.substr(file.size() - 769), form.substr(form.size() - 769)) << "the template's palette";
  // xmax 799 at offset 8 and 800 bytes per line at offset 12 describe the full 800-pixel width.
  EXPECT_EQ(uint8_t(file[8]) | uint8_t(file[9]) << 8, 799);
  EXPECT_EQ(uint8_t(file[12]) | uint8_t(file[13]) << 8, 800);

  clear_screen();
  pcx_flags.pic_variant = false;
  pcx_flags.keep_palette = true;
  ASSERT_EQ(load_pcx("C:\\SHOT.PCX", 0, 0), 1);
  std::vector<uint8_t> back = frame();
  // The comparison covers every row but the last and every column but the last.
  for (int y = 0; y < 599; ++y)
    for (int x = 0; x < 799; ++x)
      ASSERT_EQ(back[size_t(y) * 800 + size_t(x)], screen[size_t(y) * 800 + size_t(x)]) << x << "," << y;

  if (!have_imagemagick()) GTEST_SKIP() << "ImageMagick is not installed";
  std::string path = (drive() / "SHOT.PCX").string();
  EXPECT_EQ(run_tool("identify -format '%w %h' " + path), "800 600");
  std::string rgb = run_tool("convert " + path + " rgb:-");
  ASSERT_EQ(rgb.size(), kScreenBytes * 3);
  // Samples the first pixel, one inside the text, one in the middle and the last pixel, comparing
  // green in six-bit form.
  for (size_t i : {size_t(0), size_t(100 * 800 + 101), size_t(333 * 800 + 400), size_t(kScreenBytes - 1)})
    EXPECT_EQ(uint8_t(rgb[i * 3 + 1]) / 4, palette_state.ui_palette[size_t(screen[i]) * 3 + 1]) << i;
}

TEST_F(PcxTest, SavePcxNeedsItsTemplateAndAPlaceToWrite) {
  // Without the template nothing is written. A 300-byte template is also refused, and so is a
  // target folder that does not exist. Only with the real template copied from the game folder
  // does the save succeed.
  fs::remove(drive() / "pcxform.dat");
  EXPECT_EQ(save_pcx("SHOT.PCX"), 0);
  EXPECT_FALSE(fs::exists(drive() / "SHOT.PCX"));
  write_file(drive() / "pcxform.dat", std::string(300, '\0'));
  EXPECT_EQ(save_pcx("SHOT.PCX"), 0);
  fs::copy_file(fs::path(NDV_GAME_DIR) / "pcxform.dat", drive() / "pcxform.dat", fs::copy_options::overwrite_existing);
  EXPECT_EQ(save_pcx("NOWHERE\\SHOT.PCX"), 0);
  EXPECT_EQ(save_pcx("SHOT.PCX"), 1);
}

// A few thousand damaged copies of a good picture: each is read sanely or
// refused, never written outside the screen or past a buffer.
TEST_F(PcxTest, DamagedPicturesAreRefusedOrReadSanely) {
  std::string good = make_pcx(40, 30);
  // A fixed seed, so the same 2000 damaged files are produced on every run.
  std::mt19937 random(20261214);
  // The picture goes only to the back buffer, placed at (700, 500) near the bottom-right corner,
  // so a size misread from a damaged header would reach past the screen's edge.
  pcx_flags.no_blit = true;
  notebox_flags.notes_suppressed = 1;  // thousands of refusals would stop at the more-prompt
  int refused = 0, read = 0;
  for (int round = 0; round < 2000; ++round) {
    std::string bad = good;
    switch (round % 4) {
      case 0:  // a few bytes anywhere
        for (int k = 0; k < 1 + int(random() % 8); ++k) bad[random() % bad.size()] = char(random());
        break;
      case 1:  // cut short
        bad.resize(random() % bad.size());
        break;
      case 2:  // the header's size fields
        // For each of the window fields and the bytes-per-line field, one of its two bytes is
        // replaced at random.
        for (int at : {4, 6, 8, 10, 66}) bad[size_t(at + int(random() % 2))] = char(random());
        break;
      case 3:  // runs only, as long as the file says
        // Every image byte becomes a run code from 192 to 255, so each code takes the next code as
        // its value and runs expand far beyond the file's length.
        for (size_t i = 128; i < bad.size() - 769; ++i) bad[i] = char(192 | (random() % 64));
        break;
    }
    put_picture("BAD", bad);
    (load_pcx("BAD.PCX", 700, 500) ? read : refused)++;
  }
  notebox_flags.notes_suppressed = 0;
  // Over the 2000 rounds, both outcomes must occur at least 100 times each.
  EXPECT_GT(refused, 100);
  EXPECT_GT(read, 100);
}

}  // namespace
}  // namespace ndv::testing
