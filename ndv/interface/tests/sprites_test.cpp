// Sprite banks, recolouring and composing, sprites on the screen, the map
// view's tile modes and its copy to the screen, and the flood fill.
#include "ndv/interface/sprites.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "ndv/base/random.h"
#include "ndv/interface/tests/graphics_fixture.h"

namespace ndv::testing {
namespace {

using SpritesTest = GraphicsTest;

// Every pixel holds v, so checking one pixel checks them all.
Sprite filled(uint8_t v) {
  Sprite s;
  s.fill(v);
  return s;
}

TEST_F(SpritesTest, BanksAreLoadedIntoTheirSlots) {
  std::string first = read_file(drive() / "NDV.SPR");
  std::string second = read_file(drive() / "NDV2.SPR");
  // 89280 bytes is 248 sprites of 360 (18 by 20) bytes each.
  ASSERT_EQ(first.size(), 89280u);
  // Slots count from 1: slot k holds the file's bytes from (k - 1) * 360.
  for (int k : {1, 64, 248})
    EXPECT_EQ(std::string(sprite_store.sprite_bank[size_t(k)].begin(), sprite_store.sprite_bank[size_t(k)].end()),
              first.substr(size_t(k - 1) * 360, 360))
        << k;
  // Slot 300 holds NDV2.SPR's sprite at index 44, so the second file starts at slot 256.
  EXPECT_EQ(std::string(sprite_store.sprite_bank[300].begin(), sprite_store.sprite_bank[300].end()), second.substr(44 * 360, 360));
  // The font keeps 80 bytes per character, indexed by the character code.
  EXPECT_EQ(sprite_store.font[size_t('A') * 80 + 20], read_file(drive() / "NDV.FNT")[size_t('A') * 80 + 20]);
  fs::remove(drive() / "NDV2.SPR");
  // Without NDV2.SPR the load returns 0.
  EXPECT_EQ(load_font_and_sprites(), 0);
  fs::resize_file(drive() / "NDV.SPR", 1000);
  // A truncated NDV.SPR makes it fail as well.
  EXPECT_EQ(load_font_and_sprites(), 0);
}

TEST_F(SpritesTest, RecolourTypes) {
  struct Case {
    int type;
    uint8_t in, out;
  } cases[] = {{1, 3, 115},  {1, 0, 0},    {1, 255, 255}, {2, 17, 97},  {5, 15, 159}, {6, 200, 136},
               {7, 7, 23},   {7, 31, 31},  {10, 4, 84},   {14, 31, 64}, {15, 7, 17},  {15, 8, 23},
               {3, 200, 8},  {9, 18, 2},
               // Greyed: any band's shades, the brightest snow too, into the dark stone greys.
               {8, 1, 82},   {8, 16, 82},  {8, 31, 89},   {8, 45, 88},  {8, 73, 86}};
  for (const Case& c : cases) {
    // Each case fills the work sprite with one value and reads the mapped result at pixel 0.
    sprite_store.work_sprite = filled(c.in);
    recolour_work_sprite(c.type);
    EXPECT_EQ(sprite_store.work_sprite[0], c.out) << "type " << c.type << " pixel " << int(c.in);
  }
  Sprite s = filled(3);
  put_sprite(100, s.data());
  // recolour_sprite maps a bank slot in place; 3 becomes 115 exactly as in the type 1 case.
  recolour_sprite(100, 0);
  EXPECT_EQ(sprite_store.sprite_bank[100][0], 3) << "type 0 leaves the slot";
  recolour_sprite(100, 1);
  EXPECT_EQ(sprite_store.sprite_bank[100][0], 115);
}

TEST_F(SpritesTest, ComposeFillsTransparentPixelsFromTheBottomSprite) {
  Sprite top = filled(kTransparent), bottom = filled(40);
  top[0] = 9;
  put_sprite(10, top.data());
  put_sprite(11, bottom.data());
  // Slot 12 gets top's pixels where they are opaque and bottom's where top is kTransparent.
  compose_sprite(12, 10, 11);
  EXPECT_EQ(sprite_store.sprite_bank[12][0], 9);
  EXPECT_EQ(sprite_store.sprite_bank[12][1], 40);
  EXPECT_EQ(sprite_store.sprite_bank[10][1], kTransparent) << "the top slot itself is unchanged";
}

TEST_F(SpritesTest, DrawSpriteSkipsTransparentPixelsAndTakesTheSlotModulo256) {
  Sprite s = filled(kTransparent);
  s[0] = 21;
  s[359] = 22;
  put_sprite(44, s.data());
  fill_rect(0, 0, 100, 100, 5);
  // Slot 300 draws slot 44 (300 - 256).
  EXPECT_EQ(draw_sprite(50, 60, 300), 80);
  EXPECT_EQ(vram(50, 60), 21);
  // Pixel 359 is row 19, column 17 of the 18-wide sprite, so it lands at (50 + 17, 60 + 19).
  EXPECT_EQ(vram(67, 79), 22);
  EXPECT_EQ(vram(51, 60), 5);
  draw_sprite_cell(61, 24, 44);
  // Cell (61, 24) puts the sprite's first pixel at (540, 230), that is (9 * 60, 10 * 23).
  EXPECT_EQ(vram(540, 230), 21);
}

TEST_F(SpritesTest, SpriteSheetToolsGrabCellsOfTheGrid) {
  // The pattern gives values 2 to 201, never 0 or 1, so a 1 afterwards marks a pixel the tool
  // painted.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 400; ++x) put_pixel(x, y, (x * 3 + y) % 200 + 2);
  ASSERT_EQ(write_sprite_file("SHEET.SPR"), 1);
  std::string sheet = read_file(drive() / "SHEET.SPR");
  ASSERT_EQ(sheet.size(), 89280u);
  // Sprite 20 is cell (2, 2): its corner at (19 * 2 - 18, 21 * 2 - 20).
  EXPECT_EQ(uint8_t(sheet[19 * 360]), (20 * 3 + 22) % 200 + 2);
  // Its last byte, index 359, is pixel (20 + 17, 22 + 19) = (37, 41).
  EXPECT_EQ(uint8_t(sheet[19 * 360 + 359]), (37 * 3 + 41) % 200 + 2);
  EXPECT_EQ(vram(20, 22), 1) << "each pixel read is painted";
  EXPECT_EQ(vram(19, 22), (19 * 3 + 22) % 200 + 2) << "the grid lines are not";
  // 1440 bytes is the size of four sprites.
  uint8_t big[1440];
  grab_big_tile(1, 1, big);
  EXPECT_EQ(big[0], 1) << "the first cell was already painted";
  EXPECT_EQ(big[1439], 1);
}

using MapViewTest = GraphicsTest;

uint8_t tile_pixel(int column, int row, int x, int y) {
  // Tiles are 18 by 20 and numbered from 1: pixel (x, y) of tile (column, row) lies at buffer row
  // 20 * (row - 1) + y and column 18 * (column - 1) + x.
  return map_view_state.map_view_buffer[size_t(20 * (row - 1) + y) * kViewWidth + size_t(18 * (column - 1) + x)];
}

TEST_F(MapViewTest, OverlayKeepsTheTerrainUnderTransparentPixels) {
  Sprite ground = filled(70), figure = filled(kTransparent);
  // Only pixel (9, 5) of the figure is opaque.
  figure[5 * 18 + 9] = 3;
  put_sprite(229, ground.data());
  put_sprite(64, figure.data());
  // The ground is drawn in mode 1 first, then the figure on top of it as an overlay.
  put_view_tile(13, 12, 229, 1);
  put_view_tile(13, 12, 64, kTileOverlay);
  EXPECT_EQ(tile_pixel(13, 12, 9, 5), 3);
  EXPECT_EQ(tile_pixel(13, 12, 0, 0), 70);
  EXPECT_EQ(tile_pixel(13, 12, 17, 19), 70);
}

TEST_F(MapViewTest, TileModes) {
  Sprite s;
  std::iota(s.begin(), s.end(), 0);
  for (auto& p : s) p = uint8_t(p % 256);
  put_sprite(100, s.data());
  // Pixel (5, 5) is index 95 of the iota sprite; mode 0 writes 0 there and mode 1 copies the 95.
  put_view_tile(1, 1, 100, 0);
  EXPECT_EQ(tile_pixel(1, 1, 5, 5), 0);
  put_view_tile(1, 1, 100, 1);
  EXPECT_EQ(tile_pixel(1, 1, 5, 5), 95);
  put_view_tile(1, 1, 100, 8);
  EXPECT_EQ(tile_pixel(1, 1, 3, 0), 83) << "greyed";
  // Brightened: 30 by 3 would leave its ramp, by 1 it stays.
  Sprite b = filled(30);
  b[1] = 16;
  b[2] = 209;
  b[3] = 15;
  put_sprite(101, b.data());
  // Mode 102 lifts 16 to 19, three steps, while 30 only reaches 31; mode 103 lifts 16 to 20.
  put_view_tile(2, 1, 101, 102);
  EXPECT_EQ(tile_pixel(2, 1, 0, 0), 31);
  EXPECT_EQ(tile_pixel(2, 1, 1, 0), 19);
  EXPECT_EQ(tile_pixel(2, 1, 2, 0), 209) << "above 208: left";
  EXPECT_EQ(tile_pixel(2, 1, 3, 0), 15) << "below 16: left";
  put_view_tile(2, 1, 101, 103);
  EXPECT_EQ(tile_pixel(2, 1, 1, 0), 20);
  // Hatched: every seventh pixel of the work sprite as it is.
  put_view_tile(3, 1, 999, kTileHatched);
  EXPECT_EQ(tile_pixel(3, 1, 0, 0), 5);
  EXPECT_EQ(tile_pixel(3, 1, 7, 0), 5);
  EXPECT_EQ(tile_pixel(3, 1, 1, 0), 20) << "the rest is the last mode's work sprite";
  // Dotted: dots of colour 1 at 0, then 5..9 further each.
  seed_random(3);
  sprite_store.work_sprite = filled(50);
  put_view_tile(4, 1, 999, kTileDotsDense);
  EXPECT_EQ(tile_pixel(4, 1, 0, 0), 1);
  int dots = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 18; ++x) dots += tile_pixel(4, 1, x, y) == 1;
  // The bounds 36 and 73 leave room around what 360 pixels with gaps of 5 to 9 can hold.
  EXPECT_GE(dots, 360 / 10);
  EXPECT_LE(dots, 360 / 5 + 1);
}

TEST_F(MapViewTest, AReflectionIsMirroredOneRowLowerAndStaysInsideTheBuffer) {
  Sprite s = filled(kTransparent);
  for (int x = 0; x < 18; ++x) {
    s[size_t(x)] = 1;             // first row
    s[size_t(19 * 18 + x)] = 2;   // last row
  }
  put_sprite(102, s.data());
  // Every buffer byte starts at 9, so pixels the tile leaves alone can be told apart.
  std::memset(map_view_state.map_view_buffer, 9, kViewBytes);
  map_view_state.view_reflection = true;
  put_view_tile(5, 3, 102, 1);
  // The flag lasts for one tile only: put_view_tile clears it.
  EXPECT_FALSE(map_view_state.view_reflection);
  EXPECT_EQ(tile_pixel(5, 4, 0, 0), 1) << "its first row on the tile below";
  EXPECT_EQ(tile_pixel(5, 3, 0, 1), 2) << "its last row on the tile's second";
  EXPECT_EQ(tile_pixel(5, 3, 0, 0), 9) << "the tile's own first row keeps what it held";

  map_view_state.view_reflection = true;
  // The view holds 23 tile rows of 20 lines (460) and 25 columns of 18 pixels (450), as the blit
  // test below reads it.
  put_view_tile(7, 23, 102, 1);  // the last tile row: the first row has no room
  EXPECT_EQ(tile_pixel(7, 23, 0, 1), 2);
  EXPECT_EQ(tile_pixel(7, 23, 0, 19), 255);
  map_view_state.view_reflection = true;
  // Column 26 lies past the 25 columns, so nothing is drawn, but the flag is still cleared.
  put_view_tile(26, 24, 102, 1);  // outside the view: nothing
  EXPECT_FALSE(map_view_state.view_reflection);
}

TEST_F(MapViewTest, BlitPutsTheViewAt15And25) {
  // Row r of the buffer holds r % 200 + 1, so any row copied to the wrong place reads a wrong
  // value.
  for (uint32_t i = 0; i < kViewBytes; ++i) map_view_state.map_view_buffer[i] = uint8_t(i / kViewWidth % 200 + 1);
  clear_screen();
  blit_map_view();
  EXPECT_EQ(video.current_bank, 0);
  // View rows 56 and 57 become screen rows 81 and 82, which at 800 bytes a row lie on either side
  // of byte 65536; 459 is the last view row.
  for (int r : {0, 56, 57, 138, 300, 459})
    for (int x : {0, 449}) EXPECT_EQ(vram(15 + x, 25 + r), r % 200 + 1) << x << "," << r;
  EXPECT_EQ(vram(14, 25), 0);
  EXPECT_EQ(vram(465, 25), 0);
  EXPECT_EQ(vram(15, 24), 0);
  EXPECT_EQ(vram(15, 485), 0);
}

TEST_F(MapViewTest, FloodFillFillsRowSpansUpToTheBorder) {
  std::memset(screen_buffers.back_buffer, 0, kBufferBytes);
  // px addresses the 800-wide back buffer that flood_fill works on.
  auto px = [](int x, int y) -> uint8_t& { return screen_buffers.back_buffer[size_t(y) * 800 + size_t(x)]; };
  for (int x = 100; x <= 200; ++x) px(x, 100) = px(x, 200) = 7;
  for (int y = 100; y <= 200; ++y) px(100, y) = px(200, y) = 7;
  set_colour(12);
  // The border colour is the last argument, 7, while the fill colour comes from set_colour.
  flood_fill(150, 150, 7);
  EXPECT_EQ(px(101, 101), 12);
  EXPECT_EQ(px(199, 199), 12);
  EXPECT_EQ(px(150, 100), 7);
  EXPECT_EQ(px(99, 150), 0);
  EXPECT_EQ(px(150, 201), 0);
  // Without a border the fill reaches column 1 and row 1, never 0.
  std::memset(screen_buffers.back_buffer, 0, kBufferBytes);
  // With no border the fill also reaches the far edges, column 799 and row 599.
  flood_fill(400, 300, 7);
  EXPECT_EQ(px(1, 1), 12);
  EXPECT_EQ(px(799, 599), 12);
  EXPECT_EQ(px(0, 300), 0);
  EXPECT_EQ(px(400, 0), 0);
}

}  // namespace
}  // namespace ndv::testing
