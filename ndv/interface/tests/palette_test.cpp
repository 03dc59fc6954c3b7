// The DAC, nearest colours, fades, and the screen buffers and their files.
#include "ndv/interface/palette.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/interface/tests/graphics_fixture.h"
#include "platform/video/vga_dac.h"

namespace ndv::testing {
namespace {

using PaletteTest = GraphicsTest;

// Reads all 256 entries, 768 bytes from index 0, back out of the emulated DAC, so the tests
// compare what reached the hardware and not a copy kept by the program.
Palette dac() {
  Palette p;
  pc::dac_read_block(0, 256, p.data());
  return p;
}

TEST_F(PaletteTest, SetAndReadPaletteGoThroughTheDac) {
  Palette p;
  // Every byte is (i * 7) % 64, so each value stays within the DAC's six-bit range 0..63 and
  // neighbouring bytes differ; byte 10, for example, gets 70 % 64 = 6.
  for (int i = 0; i < kPaletteBytes; ++i) p[size_t(i)] = uint8_t((i * 7) % 64);
  set_palette(p.data());
  EXPECT_EQ(dac(), p);
  Palette back{};
  // read_palette must return exactly what set_palette wrote, byte for byte.
  read_palette(back.data());
  EXPECT_EQ(back, p);
  // The write index wraps after entry 255: a second set starts again at 0.
  set_palette(p.data());
  EXPECT_EQ(dac(), p);
}

TEST_F(PaletteTest, NearestColourRules) {
  // The test overwrites the whole UI palette, so it is saved here and put back on the last line
  // for the tests that follow.
  Palette saved = palette_state.ui_palette;
  auto entry = [](int i, int r, int g, int b) {
    palette_state.ui_palette[size_t(i) * 3] = uint8_t(r);
    palette_state.ui_palette[size_t(i) * 3 + 1] = uint8_t(g);
    palette_state.ui_palette[size_t(i) * 3 + 2] = uint8_t(b);
  };
  for (int i = 0; i < 256; ++i) entry(i, 63, 0, 63);  // far from everything asked below
  entry(0, 0, 0, 0);
  // Entry 200 is an exact duplicate of entry 0, so the first case shows that the exact match at
  // the lower index wins over the duplicate.
  entry(200, 0, 0, 0);
  // Entries 10, 11 and 12 differ only in red, by +2 and -2. A request for (21,20,20) is 1 away
  // from both 10 and 11, and (19,20,20) is 1 away from both 10 and 12, so these two cases test how
  // a tie is settled.
  entry(10, 20, 20, 20);
  entry(11, 22, 20, 20);
  entry(12, 18, 20, 20);
  // For the pure blue request (0,0,63), entry 30 has green 40 above its blue 30 and is skipped,
  // while entry 31 has blue 50 above green 20 and is chosen.
  entry(30, 0, 40, 30);  // greener than blue
  entry(31, 0, 20, 50);
  struct Case {
    int r, g, b, index;
  } cases[] = {
      {0, 0, 0, 0},       // the exact match comes first
      {20, 20, 21, 10},   // nearest
      {21, 20, 20, 11},   // a tie of 10 and 11: the higher index
      {0, 0, 63, 31},     // pure blue never takes a greener-than-blue entry
      {19, 20, 20, 12},   // a tie of 10 and 12: the higher index
  };
  for (const Case& c : cases) EXPECT_EQ(nearest_colour(Rgb::shade(c.r, c.g, c.b)), c.index) << c.r << "," << c.g << "," << c.b;
  // Every entry is now (63,63,0), greener than blue, so no entry is allowed for a blue request and
  // the result falls back to index 0.
  for (int i = 0; i < 256; ++i) entry(i, 63, 63, 0);
  EXPECT_EQ(nearest_colour({0, 0, 63}), 0) << "nothing qualifies";
  palette_state.ui_palette = saved;
}

TEST_F(PaletteTest, UiColoursAreFoundInTheGamePalette) {
  // After make_ui_colours, each target colour must be present exactly, not only nearly, in the
  // palette that nearest_colour searches.
  make_ui_colours();
  for (int i = 0; i < kUiColourCount; ++i) {
    const Rgb& want = kUiColourTargets[size_t(i)];
    int index = nearest_colour(want);
    EXPECT_EQ(palette_state.ui_palette[size_t(index) * 3], want.r) << i;
    EXPECT_EQ(palette_state.ui_palette[size_t(index) * 3 + 1], want.g) << i;
    EXPECT_EQ(palette_state.ui_palette[size_t(index) * 3 + 2], want.b) << i;
  }
  EXPECT_EQ(ui.black, 0);
}

TEST_F(PaletteTest, FadesEndInBlackAndInTheTarget) {
  Palette game = dac();
  // Whatever the fixture put in the DAC, fade_out ends with all 768 bytes at zero.
  fade_out();
  EXPECT_EQ(dac(), Palette{});
  set_palette(game.data());
  // blank_palette blacks out the DAC but keeps the palette that was set before it as fade_target,
  // so set_palette must come first; fade_in then brings that target back.
  blank_palette();
  EXPECT_EQ(dac(), Palette{});
  EXPECT_EQ(palette_state.fade_target, game);
  fade_in();
  EXPECT_EQ(dac(), game);
}

TEST_F(PaletteTest, AKeyHurriesTheTitleFadeAndStaysForTheNextRead) {
  Palette game = dac();
  blank_palette();
  // A non-zero intro_fade marks a fade at the title. The key typed before the fade makes fade_in
  // skip its waits and set intro_fade to -1, and the key is still there for the next dos_getch.
  palette_state.intro_fade = 1;
  ASSERT_NO_FATAL_FAILURE(type_text("q"));
  pc::Nanos before = pc::now_ns();
  fade_in();
  EXPECT_EQ(palette_state.intro_fade, -1);
  // One slow step only: the rest ran without waiting.
  EXPECT_LT(pc::now_ns() - before, 200 * pc::kNanosPerMs);
  EXPECT_EQ(dac(), game);
  EXPECT_EQ(pc::dos_getch(), 'q');
  // Resets the flag so that later tests do not run their fades as title fades.
  palette_state.intro_fade = 0;
}

using ScreenBuffersTest = GraphicsTest;

void paint_pattern() {
  // Draws stripes four rows high across the full 800-pixel width, one every 7 rows, in colours
  // 20..219. The row at y = 14, for example, gets colour 22. The three rows in between keep
  // whatever was there before.
  for (int y = 0; y < 600; y += 7) fill_rect(0, y, 799, y + 3, (y / 7) % 200 + 20);
}

TEST_F(ScreenBuffersTest, GrabAndBlitRoundTheWholeScreen) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  grab_screen();
  // grab_screen copies the whole visible screen into back_buffer. clear_screen then wipes the
  // screen so that show_back_buffer can be seen bringing it back.
  EXPECT_EQ(std::vector<uint8_t>(screen_buffers.back_buffer, screen_buffers.back_buffer + kScreenBytes), painted);
  clear_screen();
  show_back_buffer();
  EXPECT_EQ(frame(), painted);
  EXPECT_EQ(cursor_x(), 0);
}

TEST_F(ScreenBuffersTest, SlotFilesRoundTripByteForByteAndRefuseShortFiles) {
  paint_pattern();
  // Fills kept_palette and second_buffer, which save_gfx_slot writes out and load_gfx_slot reads
  // back.
  save_screen_and_palette();
  Palette kept = palette_state.kept_palette;
  std::vector<uint8_t> second(screen_buffers.second_buffer, screen_buffers.second_buffer + kBufferBytes);
  ASSERT_EQ(save_gfx_slot(4), 1);
  std::string bytes = read_file(drive() / "GFX4.SAV");
  // The file is 768 palette bytes followed by the second buffer, as the two substrings below
  // check.
  ASSERT_EQ(bytes.size(), 504768u);
  EXPECT_EQ(bytes.substr(0, 768), std::string(kept.begin(), kept.end()));
  EXPECT_EQ(bytes.substr(768), std::string(second.begin(), second.end()));

  // Both the buffer and the palette are zeroed first, so matching them again proves that they came
  // from the file.
  std::memset(screen_buffers.second_buffer, 0, kBufferBytes);
  palette_state.kept_palette.fill(0);
  ASSERT_EQ(load_gfx_slot(4), 1);
  EXPECT_EQ(palette_state.kept_palette, kept);
  EXPECT_EQ(std::vector<uint8_t>(screen_buffers.second_buffer, screen_buffers.second_buffer + kBufferBytes), second);

  // A slot file cut to 1000 bytes is refused, and so is slot 6, which was never written. Neither
  // changes kept_palette.
  write_file(drive() / "GFX5.SAV", bytes.substr(0, 1000));
  EXPECT_EQ(load_gfx_slot(5), 0);
  EXPECT_EQ(load_gfx_slot(6), 0);
  EXPECT_EQ(palette_state.kept_palette, kept) << "a refused slot leaves the kept palette";
}

TEST_F(ScreenBuffersTest, ScreenFilesAreCheckedOnReading) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  // The file holds exactly kScreenBytes bytes, one per pixel.
  ASSERT_EQ(save_screen_file("TASKER.SCR"), 1);
  EXPECT_EQ(fs::file_size(drive() / "TASKER.SCR"), kScreenBytes);
  clear_screen();
  ASSERT_EQ(load_screen_file("TASKER.SCR"), 1);
  EXPECT_EQ(frame(), painted);

  clear_screen();
  // A short file, a missing file and an SCR.SAV that has not been written yet all return 0 and
  // leave the black screen as it was.
  write_file(drive() / "SHORT.SCR", std::string(1000, 'x'));
  EXPECT_EQ(load_screen_file("SHORT.SCR"), 0);
  EXPECT_EQ(load_screen_file("MISSING.SCR"), 0);
  EXPECT_EQ(restore_scr_sav(1), 0);
  EXPECT_EQ(frame(), std::vector<uint8_t>(kScreenBytes, 0)) << "a refused file leaves the screen";
  // Writing into a folder that does not exist fails with 0.
  EXPECT_EQ(save_screen_file("NOWHERE\\X.SCR"), 0);
}

TEST_F(ScreenBuffersTest, ScrSavAndTheRightPanel) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  ASSERT_EQ(write_scr_sav(), 1);
  EXPECT_EQ(fs::file_size(drive() / "SCR.SAV"), kBufferBytes);
  // Colour 3 over everything, so each pixel restored from SCR.SAV stands out against it.
  fill_rect(0, 0, 799, 599, 3);
  // Restores the right panel from row 297 downward only. At x = 600, rows 297 and 350 come back,
  // rows 296 and 250 stay 3, and x = 400 lies outside the panel.
  ASSERT_EQ(restore_right_panel_rows(297), 1);
  EXPECT_EQ(vram(600, 350), painted[350 * 800 + 600]);
  EXPECT_EQ(vram(600, 297), painted[297 * 800 + 600]);
  EXPECT_EQ(vram(600, 296), 3);
  EXPECT_EQ(vram(600, 250), 3);
  EXPECT_EQ(vram(400, 350), 3);
  // The full panel restore also brings back row 250, but not row 5.
  ASSERT_EQ(restore_right_panel(), 1);
  EXPECT_EQ(vram(600, 250), painted[250 * 800 + 600]);
  EXPECT_EQ(vram(600, 5), 3);
  ASSERT_EQ(restore_scr_sav(1), 1);
  EXPECT_EQ(frame(), painted);
}

TEST_F(ScreenBuffersTest, RestoreScreenCopyWithAndWithoutThePalette) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  Palette game = dac();
  save_screen_and_palette();
  Palette other = game;
  // Each value becomes 63 - v, a palette of the same range that differs from the game palette in
  // every byte where v is not 31 or 32 (where 63 - v equals v).
  for (auto& v : other) v = uint8_t(63 - v);
  set_palette(other.data());
  clear_screen();
  // Mode 1 redraws the kept screen and leaves the DAC alone. Mode 0 redraws it and fades in the
  // kept palette. Mode 2, at the end, also leaves the DAC on the kept palette.
  restore_screen_copy(1);
  EXPECT_EQ(frame(), painted);
  EXPECT_EQ(dac(), other) << "mode 1 leaves the palette";
  clear_screen();
  restore_screen_copy(0);
  EXPECT_EQ(frame(), painted);
  EXPECT_EQ(dac(), game) << "mode 0 fades in the kept palette";
  set_palette(other.data());
  restore_screen_copy(2);
  EXPECT_EQ(dac(), game);
}

TEST_F(ScreenBuffersTest, PopUpScreenIsKeptOnceUntilRestored) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  // The first call keeps the screen and sets popup_screen_held. The second call, made while it is
  // held, keeps nothing new. The restore brings back the first screen even over both later fills,
  // and clears the hold.
  save_screen_once();
  fill_rect(100, 100, 200, 200, 4);
  save_screen_once();  // held: the first screen stays
  fill_rect(300, 300, 400, 400, 4);
  restore_saved_screen();
  EXPECT_EQ(frame(), painted);
  EXPECT_FALSE(screen_buffers.popup_screen_held);
}

TEST_F(ScreenBuffersTest, ScrollRectUpMovesNoteboxRowsByEleven) {
  paint_pattern();
  std::vector<uint8_t> painted = frame();
  // Each pixel with x from 502 to 782 and y from 406 to 529 takes the value from 11 rows below, so
  // the bottom row 529 is filled from row 540. Column 501, column 783 and row 530 are left
  // untouched.
  scroll_rect_up(502, 406, 783, 529);
  for (int y : {406, 450, 529})
    for (int x : {502, 600, 782}) EXPECT_EQ(vram(x, y), painted[size_t(y + 11) * 800 + size_t(x)]) << x << "," << y;
  EXPECT_EQ(vram(783, 406), painted[406 * 800 + 783]) << "the right column x2 stays";
  EXPECT_EQ(vram(501, 406), painted[406 * 800 + 501]);
  EXPECT_EQ(vram(600, 530), painted[530 * 800 + 600]);
  scroll_rect_up(0, 10, 100, 20);  // outside banks 4..6: nothing moves
  EXPECT_EQ(vram(50, 10), painted[10 * 800 + 50]);
}

TEST_F(ScreenBuffersTest, BackBufferPixels) {
  put_back_buffer_pixel(10, 10, 255, true);
  put_back_buffer_pixel(11, 10, 7, true);
  put_back_buffer_pixel(799, 10, 7, true);
  put_back_buffer_pixel(10, 599, 7, true);
  // Overwrites one pixel behind the setter's back. The plain put that follows must still store
  // 255.
  screen_buffers.back_buffer[10 * 800 + 10] = 1;
  put_back_buffer_pixel(10, 10, 255);
  EXPECT_EQ(read_back_buffer_pixel(10, 10), 255);
  EXPECT_EQ(read_back_buffer_pixel(11, 10), 7);
  // The pixel in the last column and the one in the last row read back as 0 even though they were
  // written. Coordinates off the buffer, such as x = 800 or y = -1, read as -1.
  EXPECT_EQ(read_back_buffer_pixel(799, 10), 0);
  EXPECT_EQ(read_back_buffer_pixel(10, 599), 0);
  EXPECT_EQ(read_back_buffer_pixel(800, 0), -1);
  EXPECT_EQ(read_back_buffer_pixel(0, -1), -1);
}

}  // namespace
}  // namespace ndv::testing
