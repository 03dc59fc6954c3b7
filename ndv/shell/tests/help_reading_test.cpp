// The help section's keys, and reading a map: its title, its sheet and the
// map screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ndv/base/character_dir.h"
#include "ndv/base/map_descriptions.h"
#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/sprites.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/object_database.h"
#include "ndv/interface/notebox.h"
#include "ndv/interface/palette.h"
#include "ndv/shell/help_screens.h"
#include "platform/pc.h"

namespace ndv {
namespace {

using testing::Key;
using testing::escape;
using testing::type_keys;

class HelpReadingTest : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    std::filesystem::create_directories(drive() / "WORLD");
    std::filesystem::create_directories(drive() / "HERO");
    current_character.char_dir = "HERO";
    pc::reset_run_state();
    std::strcpy(player.world_dir, "WORLD");
    seed_random(3);
    notebox_state.notebox_lines = 0;
  }
  // The map view's pixels, where the scroll would lie.
  static std::vector<uint8_t> map_view() {
    std::vector<uint8_t> view;
    for (int y = 25; y <= 484; ++y)
      for (int x = 15; x <= 464; ++x) view.push_back(vram(x, y));
    return view;
  }
  void put_sheet(const char* name, const std::string& header = "WILDERNESS!") {
    std::string map = header + "\n";
    for (int r = 0; r < 23; ++r) map += " " + std::string(48, char(r < 5 ? 85 : 250)) + "\n";
    std::ofstream(drive() / "WORLD" / name, std::ios::binary) << map;
  }
};

TEST_F(HelpReadingTest, OnlyEscapeLeavesTheHelpSectionWithTheScreenAndItsPalette) {
  fill_rect(100, 100, 300, 200, 9);
  Palette palette_before{}, palette_after{};
  read_palette(palette_before.data());
  const auto before = frame();
  ASSERT_NO_FATAL_FAILURE(type_keys({{2, '1'}, {3, '2'}, {0x2D, 'x'}, escape()}));
  help_screen();
  EXPECT_EQ(pc::keyboard_count(), 0) << "every key up to Escape was read";
  EXPECT_EQ(frame(), before) << "the screen is given back";
  read_palette(palette_after.data());
  EXPECT_EQ(palette_after, palette_before) << "and its colours: the help's faded palette does not stay";
}

// The character page's two-key rows ("p or SPACE", "/ or F3") are drawn as
// rows of buttons: no "*" of their markup shows on the page.
TEST_F(HelpReadingTest, TheCharacterPageShowsNoMarkup) {
  ASSERT_EQ(load_font_and_sprites(), 1);
  auto glyphs_shown = [](unsigned char c) {
    const uint8_t* glyph = &sprite_store.font[size_t(c) * kFontGlyphBytes];
    int found = 0;
    // The rows of the two two-key buttons.
    for (int y = 40; y <= 250; y = y == 70 ? 225 : y + 1)
      for (int x = 0; x + 8 <= 800; ++x) {
        int ink = -1, ground = -1;
        bool match = true;
        for (int i = 0; i < kFontGlyphBytes && match; ++i) {
          const int pixel = vram(x + i % 8, y + i / 8);
          int& want = glyph[i] ? ink : ground;
          if (want < 0) want = pixel;
          match = want == pixel;
        }
        found += match && ink != ground;
      }
    return found;
  };
  help_page_character();
  EXPECT_EQ(glyphs_shown('*'), 0);
  EXPECT_GT(glyphs_shown('('), 0) << "the search finds what is written";
}

TEST_F(HelpReadingTest, AMapIsTitledOnceWithASheetOfTheWorld) {
  put_sheet("NDVBC.MAP");
  map_title();
  const std::string name = field_text(object_store.current_object.name);
  ASSERT_EQ(name.rfind("Map titled ", 0), 0u) << name;
  EXPECT_GT(name.size(), std::string("Map titled ").size() + 3);
  EXPECT_EQ(field_text(object_store.current_object.second_text), "NDVBC.MAP");
  map_title();  // read again: it keeps its title
  EXPECT_EQ(field_text(object_store.current_object.name), name);
}

// A sheet an older save wrote with a first line of a thousand characters (the
// markers of many places entered from it) is drawn as the same sheet with a
// short first line: its rows are read from the line after it.
TEST_F(HelpReadingTest, ASheetWithALongFirstLineIsDrawnFromTheLineAfterIt) {
  std::string header = "WILDERNESS!";
  for (int n = 0; header.size() < 1000; ++n) header += ">" + std::to_string(21 + n % 48) + ",13:T" + std::to_string(n) + "!";
  std::vector<uint8_t> drawn[2];
  for (const int long_header : {0, 1}) {
    put_sheet("NDVBC.MAP", long_header ? header : "WILDERNESS!");
    fill_rect(15, 25, 464, 484, 0);
    int scale = -1;
    draw_map_sheet(45, 60, "WORLD\\NDVBC.MAP", scale);
    EXPECT_EQ(scale, 1) << "a sheet of the world map";
    drawn[long_header] = map_view();
  }
  EXPECT_EQ(drawn[1], drawn[0]);
}

// A sheet the game saved holds the 23 rows of a played map, the world's own
// 24: drawn on the bark, each fills its 24 rows, 48 pixels, to the next sheet
// below. The saved one's last row is drawn again under it; the world's own
// 24th row is its own. (Rows of road and ground by turns.)
TEST_F(HelpReadingTest, ASavedSheetOfTwentyThreeRowsLeavesNoGapBelowIt) {
  for (const int rows : {23, 24}) {
    SCOPED_TRACE(rows);
    std::string map = "WILDERNESS!\n";
    for (int r = 0; r < rows; ++r) map += " " + std::string(48, char(r % 2 == 0 ? 46 : 250)) + "\n";
    std::ofstream(drive() / "WORLD" / "NDVBC.MAP", std::ios::binary) << map;
    fill_rect(15, 25, 464, 484, 9);
    int scale = -1;
    draw_map_sheet(45, 60, "WORLD\\NDVBC.MAP", scale);
    for (int x = 45; x < 45 + 96; ++x) {
      EXPECT_NE(vram(x, 60 + 46), 9) << x;
      EXPECT_NE(vram(x, 60 + 47), 9) << x;
      if (rows == 23) {
        EXPECT_EQ(vram(x, 60 + 46), vram(x, 60 + 44)) << x;
      } else {
        EXPECT_NE(vram(x, 60 + 46), vram(x, 60 + 44)) << x;
      }
    }
  }
}

TEST_F(HelpReadingTest, AWorldWithoutSheetsGivesNoNameAndTheMapShowsNothing) {
  EXPECT_EQ(random_file_name("WORLD", "NDV??.MAP"), "");
  // A sheet name not in the world's own form is never opened.
  for (const char* odd : {"..\\HERO.MAP", "NDVBC.DAT", "XYZBC.MAP", ""}) {
    std::strcpy(object_store.current_object.second_text, odd);
    const auto before = map_view();
    show_map();
    EXPECT_EQ(map_view(), before) << odd;
  }
}

// The sheet's region is named on the bark: a name of the world's own as long
// as its index holds is cut where the bark ends, a short one shown whole;
// nothing of either is drawn past the bark's edge (x 454).
TEST_F(HelpReadingTest, TheRegionsNameStaysOnTheBark) {
  ASSERT_EQ(load_font_and_sprites(), 1);
  put_sheet("NDVBC.MAP");
  std::strcpy(object_store.current_object.second_text, "NDVBC.MAP");
  notebox_flags.notes_suppressed = 1;
  const auto drawn = [&](const std::string& name) {
    std::ofstream(drive() / "HERO" / "GLOBNFO.NFO", std::ios::binary) << "NDVBC.NFO\n" << name << "\n";
    description_index_replaced();
    show_map();
    return frame();
  };
  const auto unnamed = drawn("");
  for (const std::string name : {"KIVIMAA", "THE WIDE BOGS AND BIRCH HILLS WEST OF THE GREAT FROZEN RIVER OF THE NORTH"}) {
    const auto named = drawn(name);
    int inside = 0, outside = 0, right = 0;
    for (int y = 0; y < 600; ++y)
      for (int x = 0; x < 800; ++x) {
        if (named[size_t(y * 800 + x)] == unnamed[size_t(y * 800 + x)]) continue;
        (x >= 25 && x <= 454 ? inside : outside) += 1;
        right = std::max(right, x);
      }
    EXPECT_GT(inside, 0) << name;
    EXPECT_EQ(outside, 0) << name;
    // A long name is cut at the last letter that keeps ten pixels from the
    // edge (here a blank, after the letter before it).
    if (name.size() > 48) {
      EXPECT_GT(right, 444 - 2 * 8) << name;
    }
  }
}

}  // namespace
}  // namespace ndv
