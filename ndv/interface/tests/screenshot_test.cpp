// The F10 screenshot dialog, and a whole headless run of the graphics layer
// driven by a key script: the start-up checkpoints, text, a window with key
// buttons and a picture on the screen, and a screenshot a standard tool reads.
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "ndv/interface/dos_utils.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/interface/widgets.h"

namespace ndv::testing {
namespace {

using ScreenshotTest = GraphicsTest;

// paint_screen draws a frame, a titled window and a line of text, giving the screenshot content to
// compare before and after.
void paint_screen() {
  draw_screen_frame();
  draw_window(100, 100, 500, 300, "A WINDOW");
  out_text(120, 150, "Words on the screen", 1015);
}

// Valid names are letters, digits, '_' and '-' up to 8 characters. Blanks, dots, path or drive
// characters, wildcards, control bytes, 9 or more characters, and device names in any letter case
// are all refused.
TEST(ScreenshotName, PlainNamesOnly) {
  for (const char* good : {"abc", "SHOT1", "a_b-c", "12345678"}) EXPECT_TRUE(valid_screenshot_name(good)) << good;
  for (const char* bad : {"", "a b", "a.b", "..", "a\\b", "c:x", "a/b", "*", "a?", "123456789", "\x1B",
                          "CON", "nul", "Aux", "PRN", "COM1", "com4", "LPT1", "lpt3"})
    EXPECT_FALSE(valid_screenshot_name(bad)) << bad;
}

// In the F10 dialog, "abc" is the name, "One" and "Two" are comment lines, an empty Enter ends the
// comments, and Space closes the dialog. get_key sees the whole exchange as one key 0.
TEST_F(ScreenshotTest, F10SavesTheScreenWithItsCommentsAndGivesZero) {
  paint_screen();
  std::vector<uint8_t> before = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10)}));
  ASSERT_NO_FATAL_FAILURE(type_text("abc"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("One"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  ASSERT_NO_FATAL_FAILURE(type_text("Two"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), enter(), {57, ' '}}));  // 15 keys, all the BIOS ring holds
  EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(frame(), before) << "the screen is given back";
  ASSERT_TRUE(fs::exists(drive() / "shots" / "abc.PCX"));
  std::string file = read_file(drive() / "shots" / "abc.PCX");
  // A PCX file's first byte is 10.
  EXPECT_EQ(file[0], 10);
  // The comment box is part of the picture, not of the screen.
  pcx_flags.pic_variant = false;
  pcx_flags.no_blit = true;
  ASSERT_EQ(load_pcx("C:\\SHOTS\\ABC.PCX", 0, 0), 1);
  // Row 30 of the picture holds the comment box, while row 300 matches what was on the screen.
  EXPECT_EQ(screen_buffers.back_buffer[30 * 800 + 300], 8) << "the comment box of style 8";
  EXPECT_EQ(screen_buffers.back_buffer[300 * 800 + 300], before[300 * 800 + 300]);
  EXPECT_EQ(pc::keyboard_count(), 0);
}

// Each bad name is typed, then Enter and a closing Space. The screen comes back and no shots
// folder is made. A name whose file already exists leaves that file's contents unchanged.
TEST_F(ScreenshotTest, BadOrTakenNamesAreRefusedAndNothingIsWritten) {
  paint_screen();
  std::vector<uint8_t> before = frame();
  for (const char* name : {"", "a b", "a.pcx", "..", "con", "NUL", "LPT1"}) {
    SCOPED_TRACE(name);
    ASSERT_NO_FATAL_FAILURE(type_text(name));
    ASSERT_NO_FATAL_FAILURE(type_keys({enter(), {57, ' '}}));
    take_screenshot();
    EXPECT_EQ(frame(), before);
    EXPECT_FALSE(fs::exists(drive() / "shots"));
  }
  fs::create_directories(drive() / "shots");
  write_file(drive() / "shots" / "TAKEN.PCX", "old");
  ASSERT_NO_FATAL_FAILURE(type_text("taken"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), {57, ' '}}));
  take_screenshot();
  EXPECT_EQ(read_file(drive() / "shots" / "TAKEN.PCX"), "old");
  EXPECT_EQ(frame(), before);
}

// An F10 typed inside the dialog adds nothing to the name: "a" and "b" join, giving ab.PCX.
TEST_F(ScreenshotTest, F10InsideTheDialogStartsNoSecondOne) {
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10)}));
  ASSERT_NO_FATAL_FAILURE(type_text("a"));
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10)}));
  ASSERT_NO_FATAL_FAILURE(type_text("b"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), enter(), {57, ' '}}));
  EXPECT_EQ(get_key(), 0);
  EXPECT_TRUE(fs::exists(drive() / "shots" / "ab.PCX"));
  EXPECT_EQ(pc::keyboard_count(), 0);
}

// After closegr, F10 still reads as 0, but no capture file is written, and the next key, 'a',
// comes through.
TEST_F(ScreenshotTest, OnTheTextScreenF10IsJustNoKey) {
  closegr();
  ASSERT_NO_FATAL_FAILURE(type_keys({extended(pc::scan::kF10)}));
  ASSERT_NO_FATAL_FAILURE(type_text("a"));
  EXPECT_EQ(get_key(), 0);
  EXPECT_EQ(get_key(), 'a');
  EXPECT_FALSE(fs::exists(drive() / "CAPBUF.SCR"));
}

// With pcxform.dat removed, the dialog runs but no picture file is written.
TEST_F(ScreenshotTest, WithoutTheTemplateTheDialogDoesNotSaySaved) {
  fs::remove(drive() / "pcxform.dat");
  ASSERT_NO_FATAL_FAILURE(type_text("nope"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter(), enter(), {57, ' '}}));
  take_screenshot();
  EXPECT_FALSE(fs::exists(drive() / "shots" / "nope.PCX"));
}

// The whole layer as a program runs it: keys from a script, snapshots of the
// 800x600 frame.
class HeadlessRunTest : public GraphicsTest {
 protected:
  // Each process gets its own scratch folder. The key script first snaps the frame to a PNG, then
  // runs an F10 dialog saving DEMO, and ends with an 'x'.
  void Configure(pc::Config& c) override {
    scratch_ = fs::temp_directory_path() / ("ndv-graphics-run-" + std::to_string(::getpid()));
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    write_file(scratch_ / "keys.txt", "{snap screen}{F10}DEMO{Enter}Drawn by the graphics test{Enter}{Enter} x");
    c.keys_path = (scratch_ / "keys.txt").string();
    c.snaps_dir = (scratch_ / "snaps").string();
  }
  // The base teardown runs first; then the scratch folder with its script and snapshots is
  // removed.
  void TearDown() override {
    GraphicsTest::TearDown();
    fs::remove_all(scratch_);
  }
  fs::path scratch_;
};

TEST_F(HeadlessRunTest, TextWindowButtonsPictureAndAScreenshot) {
  // The start-up log must begin with the initgr checkpoint and contain its finishing line.
  std::string log = read_file(drive() / "NDVTEST.TXT");
  EXPECT_EQ(log.rfind("initgr(): ...", 0), 0u);
  EXPECT_NE(log.find("initgr finished...\r\n\r"), std::string::npos);

  draw_screen_frame();
  draw_window(20, 20, 760, 560, "THE TUNDRAVALE");
  ASSERT_EQ(load_pcx("LAKE.PCX", 40, 60), 1);
  out_text(460, 70, "The lake lies still tonight.", 255);
  out_text(460, 90, "\x84\x94 \x8E\x99 \x18\x19\x1A\x1B \xF8 \xF9\xFA \xC9\xCD\xBB", 1015);
  text_state.button_label_colour = 1015;
  draw_button_row(460, 120, "<Y>es.*<N>o.*");
  draw_key_button(460, 150, "<F1>.Information");
  draw_key_button(460, 180, "<ESC>.Return to previous selection");
  draw_box(40, 340, 440, 560, kBoxBlue);
  out_text(50, 350, "Notes come here.", 255);

  // The snapshot and the whole F10 dialog are used up inside the first get_key, which gives 0.
  EXPECT_EQ(get_key(), 0);    // the snapshot, then F10 and its dialog
  EXPECT_EQ(get_key(), 'x');  // the key after the dialog's own
  EXPECT_TRUE(fs::exists(scratch_ / "snaps" / "screen.png"));
  fs::path shot = drive() / "shots" / "DEMO.PCX";
  ASSERT_TRUE(fs::exists(shot));
  // The frame kept in the build folder for a look.
  const fs::path kept = fs::path(NDV_BUILD_DIR) / "snapshots" / "graphics";
  fs::create_directories(kept);
  fs::copy_file(scratch_ / "snaps" / "screen.png", kept / "screen.png", fs::copy_options::overwrite_existing);
  // ImageMagick's identify is run through popen to read the saved PCX's size. Without it the check
  // is skipped rather than failed.
  FILE* version = popen("identify -version 2>/dev/null", "r");
  char line[256] = {};
  bool have_identify = fgets(line, sizeof line, version) && std::string(line).find("ImageMagick") != std::string::npos;
  pclose(version);
  if (!have_identify) GTEST_SKIP() << "ImageMagick is not installed";
  FILE* p = popen(("identify -format '%w x %h' " + shot.string()).c_str(), "r");
  char size[64] = {};
  ASSERT_NE(fgets(size, sizeof size, p), nullptr);
  pclose(p);
  EXPECT_STREQ(size, "800 x 600");
}

}  // namespace
}  // namespace ndv::testing
