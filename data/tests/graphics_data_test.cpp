// The graphics data of ndv: spritec and picturec turn small sources into exact
// bytes and refuse faulty ones with their line; the built sprite banks, game
// palette, palette picture, screenshot template and font hold what the game
// draws with.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/tests/tool_test_support.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) { return tool_test::read_all(p); }
void write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

using tool_test::ToolRun;

class ToolTest : public tool_test::FolderTest {
 protected:
  ToolTest() : FolderTest("ndv-gfxdata") {}
  // The src folder must exist before the tests write spritec's sources into it.
  void SetUp() override {
    FolderTest::SetUp();
    fs::create_directories(dir_ / "src");
  }
  // Only standard error goes to a file. The test reads any output file itself.
  ToolRun tool(const std::string& name, const std::string& args) {
    std::string command = std::string(NDV_TOOLS_DIR) + "/" + name + " " + args + " 2> " + (dir_ / "err").string();
    ToolRun run;
    run.exit_code = tool_test::run_command(command);
    run.errors = read(dir_ / "err");
    return run;
  }
};

std::string rows(int count, const std::string& row) {
  std::string text;
  for (int i = 0; i < count; ++i) text += row + "\n";
  return text;
}

// Each slot is 18 x 20 = 360 bytes row by row, and a bank of 89280 bytes holds 248 slots. The
// third argument is the bank's first slot: with 1, slot 248 sits at 247 x 360; with 256, slot 257
// sits at 360. Sprites outside the bank's range are left out. Keys hold per file: '.' stays 255 in
// a.txt but is 0 in b.txt. The last row of sprite 1 puts 7 at column 0 and 200 at column 17.
TEST_F(ToolTest, SpritecPlacesEachSpriteInItsSlotOfTheRightBank) {
  write(dir_ / "src" / "a.txt", "; two sprites\nkey x 7\nkey y 200\nsprite 1 first\n" + rows(19, "..................") +
                                    "x................y\n");
  write(dir_ / "src" / "b.txt", "key . 0\nkey x 9\nsprite 257 second bank\n" + rows(20, "..................") +
                                    "sprite 248 last\n" + rows(20, "........xxxxxxxxxx"));
  ASSERT_EQ(tool("spritec", (dir_ / "src").string() + " " + (dir_ / "ONE.SPR").string() + " 1").exit_code, 0);
  ASSERT_EQ(tool("spritec", (dir_ / "src").string() + " " + (dir_ / "TWO.SPR").string() + " 256").exit_code, 0);
  std::string one = read(dir_ / "ONE.SPR"), two = read(dir_ / "TWO.SPR");
  ASSERT_EQ(one.size(), 89280u);
  ASSERT_EQ(two.size(), 89280u);
  std::string first(360, char(255));
  first[19 * 18] = 7;
  first[19 * 18 + 17] = char(200);
  EXPECT_EQ(one.substr(0, 360), first);
  EXPECT_EQ(one.substr(360, 360), std::string(360, char(255))) << "an undrawn slot is transparent";
  std::string last;
  for (int r = 0; r < 20; ++r) last += std::string(8, '\0') + std::string(10, '\x09');
  EXPECT_EQ(one.substr(247 * 360), last);
  EXPECT_EQ(two.substr(360, 360), std::string(360, '\0'));
  EXPECT_EQ(two.substr(0, 360), std::string(360, char(255)));
}

TEST_F(ToolTest, SpritecRefusesFaultsWithTheirLineAndWritesNothing) {
  struct Case {
    std::string source, message;
  } cases[] = {
      {"sprite 1\n" + rows(19, "..................") + "...\n", "a.txt:21: row has 3 characters, expected 18"},
      {"sprite 1\n" + rows(19, "..................") + "........q.........\n", "a.txt:21: no key for 'q'"},
      {"sprite 1\n" + rows(5, ".................."), "a.txt:1: sprite 1 has 5 rows"},
      {"sprite 600\n", "a.txt:1: expected 'sprite SLOT' with a slot 0..503"},
      {"key xy 3\n", "a.txt:1: expected 'key C INDEX'"},
      {"..................\n", "a.txt:1: pixel row outside a sprite"},
      {"sprite 2\n" + rows(20, "..................") + "sprite 2\n" + rows(20, ".................."),
       "a.txt:22: sprite 2 is drawn twice (first at a.txt:1)"},
  };
  for (const Case& c : cases) {
    write(dir_ / "src" / "a.txt", c.source);
    ToolRun run = tool("spritec", (dir_ / "src").string() + " " + (dir_ / "X.SPR").string() + " 1");
    EXPECT_NE(run.exit_code, 0) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir_ / "X.SPR"));
  }
}

// The ramp sets all 256 entries from black to 63, 63, 63, and colour 1 then replaces entry 1.
std::string tiny_palette() { return "ramp 0 255 0 0 0 63 63 63\ncolour 1 10 20 30\n"; }

// The 4 x 2 picture is filled with 5, the rect sets row 0 to 5, 200, 200, 5, and the pixels block
// puts an 'a' (index 1) at 3,1. Row 0 encodes as 05 C2 C8 05 and row 1 as C3 05 01, seven bytes in
// all. The 6-bit palette values are widened so that 63 gives 255, 10 gives 40 and 30 gives 121.
TEST_F(ToolTest, PicturecWritesThePicPrefixAndAPcxOfThePalette) {
  write(dir_ / "pal.txt", tiny_palette());
  write(dir_ / "pic.txt", "size 4 2\nfill 5\nrect 1 0 2 0 200\nkey a 1\npixels 3 1\na\nend\n");
  ASSERT_EQ(tool("picturec", (dir_ / "pic.txt").string() + " " + (dir_ / "T.PIC").string() + " " +
                                 (dir_ / "pal.txt").string()).exit_code, 0);
  std::string pic = read(dir_ / "T.PIC");
  ASSERT_EQ(pic.size(), 3u + 128 + 7 + 769);
  EXPECT_EQ(pic.substr(0, 3), "PIC");
  EXPECT_EQ(pic[3], 10);
  EXPECT_EQ(pic[3 + 3], 8);
  EXPECT_EQ(uint8_t(pic[3 + 66]), 4);
  EXPECT_EQ(pic.substr(3 + 128, 7), std::string("\x05\xC2\xC8\x05\xC3\x05\x01", 7));
  std::string tail = pic.substr(pic.size() - 769);
  EXPECT_EQ(tail[0], 12);
  EXPECT_EQ(uint8_t(tail[1 + 3 + 0]), 10 * 4);
  EXPECT_EQ(uint8_t(tail[1 + 3 + 2]), 30 * 4 + 1);
  EXPECT_EQ(uint8_t(tail[1 + 255 * 3]), 255);

  // With --template and only the palette, the output is a bare 128-byte header for 800 x 600 (Xmax
  // 799, Ymax 599, 800 bytes per line) and the same palette tail, with no pixels and no PIC
  // prefix.
  ASSERT_EQ(tool("picturec", (dir_ / "pal.txt").string() + " " + (dir_ / "form.dat").string() + " --template").exit_code, 0);
  std::string form = read(dir_ / "form.dat");
  ASSERT_EQ(form.size(), 128u + 769);
  EXPECT_EQ(uint8_t(form[8]) | uint8_t(form[9]) << 8, 799);
  EXPECT_EQ(uint8_t(form[10]) | uint8_t(form[11]) << 8, 599);
  EXPECT_EQ(uint8_t(form[66]) | uint8_t(form[67]) << 8, 800);
  EXPECT_EQ(form.substr(128), tail);
}

TEST_F(ToolTest, PicturecRefusesFaultsWithTheirLine) {
  write(dir_ / "pal.txt", tiny_palette());
  struct Case {
    std::string palette, picture, message;
  } cases[] = {
      {tiny_palette(), "fill 3\n", "pic.txt:1: the first command must be 'size W H'"},
      {tiny_palette(), "size 900 10\n", "pic.txt:1: '900' is not a number 1..800"},
      {tiny_palette(), "size 4 4\nblur 3\n", "pic.txt:2: unknown command 'blur'"},
      {tiny_palette(), "size 4 4\nrect 0 0 3\n", "pic.txt:2: 'rect' takes 5 values"},
      {tiny_palette(), "size 4 4\npixels 0 0\nzz\nend\n", "pic.txt:3: no key for 'z'"},
      {tiny_palette(), "size 4 4\npixels 0 0\n..\n", "pic.txt:2: pixel rows without a closing 'end'"},
      {"colour 1 1 1 1\n", "size 1 1\n", "pal.txt:0: palette index 0 is never set"},
      {"ramp 0 255 0 0 0 99 0 0\n", "size 1 1\n", "pal.txt:1: '99' is not a number 0..63"},
  };
  for (const Case& c : cases) {
    write(dir_ / "pal.txt", c.palette);
    write(dir_ / "pic.txt", c.picture);
    ToolRun run = tool("picturec", (dir_ / "pic.txt").string() + " " + (dir_ / "X.PIC").string() + " " +
                                   (dir_ / "pal.txt").string());
    EXPECT_NE(run.exit_code, 0) << c.message;
    EXPECT_NE(run.errors.find(c.message), std::string::npos) << run.errors;
    EXPECT_FALSE(fs::exists(dir_ / "X.PIC"));
  }
}

// The files the build made.
fs::path game(const std::string& name) { return fs::path(NDV_GAME_DIR) / name; }

// Slot s sits at (s - 1) x 360 in NDV.SPR, and a slot that is all 255 was never drawn.
TEST(BuiltGraphics, SpriteBanksHoldTheInterfaceSprites) {
  std::string bank = read(game("NDV.SPR"));
  ASSERT_EQ(bank.size(), 89280u);
  EXPECT_EQ(read(game("NDV2.SPR")).size(), 89280u);
  for (int slot : {6, 32, 33, 34, 37, 51, 52, 54, 59, 64, 65, 66, 67, 68, 69, 70, 71, 72, 118, 123, 125, 160, 163, 181,
                   183, 190, 198, 202, 203, 212, 214}) {
    std::string sprite = bank.substr(size_t(slot - 1) * 360, 360);
    EXPECT_NE(sprite, std::string(360, char(255))) << "slot " << slot << " is drawn";
  }
  // The eight heading arrows are eight different pictures.
  for (int a = 65; a <= 72; ++a)
    for (int b = a + 1; b <= 72; ++b)
      EXPECT_NE(bank.substr(size_t(a - 1) * 360, 360), bank.substr(size_t(b - 1) * 360, 360)) << a << " " << b;
}

TEST(BuiltGraphics, SpriteBanksHoldTheThingsOnTheMapAndTheSecondFrames) {
  const std::string first = read(game("NDV.SPR")), second = read(game("NDV2.SPR"));
  ASSERT_EQ(first.size(), 89280u);
  ASSERT_EQ(second.size(), 89280u);
  // Slots below 256 come from NDV.SPR. From 256 on they come from NDV2.SPR at (slot - 256) x 360,
  // and a picture's second frame is its slot plus 255, so the fox's 144 pairs with 399.
  auto sprite = [&](int slot) {
    return slot < 256 ? first.substr(size_t(slot - 1) * 360, 360) : second.substr(size_t(slot - 256) * 360, 360);
  };
  const std::string empty(360, char(255));
  // The player lying, ashes, the overlays, traps and pits, the item glyphs.
  std::vector<int> slots = {63, 36, 55, 56, 93, 231, 216, 21, 35, 41, 43, 44, 45, 47, 50, 53, 57, 92, 95,
                            117, 119, 120, 122, 126, 147, 158, 159, 161, 162, 213, 6, 123, 125, 160, 163};
  for (int s = 110; s <= 115; ++s) slots.push_back(s);
  for (int s = 150; s <= 156; ++s) slots.push_back(s);
  for (int s = 164; s <= 171; ++s) slots.push_back(s);
  // The fire's flicker frame and every creature picture's, the fox's (144) too.
  slots.push_back(261);
  for (int s : {1, 2, 3, 8, 11, 12, 13, 24, 25, 27, 48, 49, 89, 90, 96, 144}) slots.push_back(s + 255);
  for (int s = 128; s <= 143; ++s) slots.push_back(s + 255);
  for (int slot : slots) EXPECT_NE(sprite(slot), empty) << "slot " << slot << " is drawn";
  // The fox is drawn as a fox: its own picture with its own second frame.
  EXPECT_NE(sprite(144), sprite(90)) << "not the arctic fox";
  EXPECT_NE(sprite(399), sprite(144));
}

// The 28 faces of the people: E0..E9, N1..N9 and W1..W9, each its own picture
// of the frame's size.
TEST(BuiltGraphics, TheTwentyEightFacesArePlaced) {
  // E0 to E9 is 10 faces and N and W give 9 each, 28 in all. Each face is compared with every one
  // before it.
  std::vector<std::string> faces;
  for (const char people : {'E', 'N', 'W'})
    for (int n = people == 'E' ? 0 : 1; n <= 9; ++n) {
      const std::string name = std::string("GFX/") + people + "FACE" + std::to_string(n) + ".PIC";
      const std::string pic = read(game(name));
      ASSERT_GT(pic.size(), 3u + 128 + 769) << name;
      EXPECT_EQ(pic.substr(0, 3), "PIC") << name;
      // The frame beside the speech holds 160 x 135.
      EXPECT_EQ(uint8_t(pic[3 + 8]) | uint8_t(pic[3 + 9]) << 8, 159) << name;
      EXPECT_EQ(uint8_t(pic[3 + 10]) | uint8_t(pic[3 + 11]) << 8, 134) << name;
      for (const std::string& other : faces) EXPECT_NE(pic, other) << name;
      faces.push_back(pic);
    }
  EXPECT_EQ(faces.size(), 28u);
}

TEST(BuiltGraphics, PalettePictureAndTemplateCarryTheGamePalette) {
  std::string spal = read(game("GFX/SPAL.PIC"));
  std::string form = read(game("pcxform.dat"));
  ASSERT_GT(spal.size(), 3u + 128 + 769);
  ASSERT_EQ(form.size(), 128u + 769);
  std::string tail = spal.substr(spal.size() - 769);
  EXPECT_EQ(form.substr(128), tail);
  // Dividing by 4 turns the widened bytes back into the 6-bit values the palette source uses.
  auto entry = [&](int i, int c) { return uint8_t(tail[size_t(1 + i * 3 + c)]) / 4; };
  // The interface colours are in the palette exactly, for instance the text
  // colour (56, 52, 40) and the panel (12, 20, 28).
  bool text = false, panel = false;
  for (int i = 0; i < 256; ++i) {
    text = text || (entry(i, 0) == 56 && entry(i, 1) == 52 && entry(i, 2) == 40);
    panel = panel || (entry(i, 0) == 12 && entry(i, 1) == 20 && entry(i, 2) == 28);
  }
  EXPECT_TRUE(text);
  EXPECT_TRUE(panel);
  // Each recolour band runs from dark to light.
  auto light = [&](int i) { return entry(i, 0) + entry(i, 1) + entry(i, 2); };
  // Each band is checked from its first entry to base + 14.
  for (int base : {17, 49, 80, 96, 112, 144}) EXPECT_LT(light(base), light(base + 14)) << base;
  // 128..134 are the notebox: a light parchment and ever darker faded shades;
  // the firelight runs from 135 to 143.
  EXPECT_LT(light(135), light(143));
  // Each entry from 129 to 134 must be darker than the one before it.
  for (int i = 129; i <= 134; ++i) EXPECT_LT(light(i), light(i - 1)) << i;
  EXPECT_EQ(entry(0, 0) + entry(0, 1) + entry(0, 2), 0) << "index 0 is black";
}

TEST(BuiltGraphics, FontHasInkForEveryCharacterTheGameDraws) {
  std::string font = read(game("NDV.FNT"));
  ASSERT_EQ(font.size(), 20480u);
  // Each glyph is 80 bytes at c x 80. The drawn set covers printable ASCII, the umlauts, the
  // arrows 24 to 27, a few symbols and the box-drawing range 0xB3 to 0xDA.
  auto glyph = [&](int c) { return font.substr(size_t(c) * 80, 80); };
  std::string blank(80, '\0');
  std::vector<int> drawn;
  for (int c = 33; c <= 126; ++c) drawn.push_back(c);
  for (int c : {132, 142, 148, 153, 24, 25, 26, 27, 248, 249, 250, 254}) drawn.push_back(c);
  for (int c = 0xB3; c <= 0xDA; ++c) drawn.push_back(c);
  for (int c : drawn) EXPECT_NE(glyph(c), blank) << "character " << c;
  EXPECT_EQ(glyph(32), blank);
  // The umlauts are their own letters, not the plain ones.
  EXPECT_NE(glyph(132), glyph('a'));
  EXPECT_NE(glyph(142), glyph('A'));
  EXPECT_NE(glyph(148), glyph('o'));
  EXPECT_NE(glyph(153), glyph('O'));
  // 249 and 250 must be told apart on screen, so their glyphs may not be the same.
  EXPECT_NE(glyph(249), glyph(250));
}

}  // namespace
