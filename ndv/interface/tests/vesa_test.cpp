// The graphics mode: initgr's checkpoints and the screen fix, the row tables,
// and the banked primitives, checked against the card's own video memory.
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/vesa.h"

#include <gtest/gtest.h>

#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/startup.h"

namespace ndv::testing {
namespace {

using VesaTest = GraphicsTest;

TEST_F(VesaTest, InitgrWritesItsCheckpointsInOrder) {
  EXPECT_EQ(read_file(drive() / "NDVTEST.TXT"),
            "initgr(): ...\r\n\r"
            "sprites & font loaded....\r\n\r"
            "vesa get info -> ...\r\n\r"
            "OK!...\r\n\r"
            "vesa set mode -> ...\r\n\r"
            "OK!...\r\n\r"
            "vesa_granularity = 64...\r\n\r"
            "vwidth: 800 vlength: 600 vbpp: 8...\r\n\r"
            "sprite paletter...\r\n\r"
            "calcie...\r\n\r"
            "clrgfx...\r\n\r"
            "initgr finished...\r\n\r");
  EXPECT_EQ(pc::video_mode(), pc::VideoMode::kVesa800x600);
  EXPECT_TRUE(video.initialised);
  // The game palette is on: the interface colours are found exactly.
  EXPECT_EQ(palette_state.ui_palette[size_t(ui.text) * 3], 56);
  EXPECT_EQ(palette_state.ui_palette[size_t(ui.panel) * 3 + 2], 28);
}

TEST_F(VesaTest, SecondInitgrDoesNothingAndClosegrReturnsToText) {
  pc::dos_unlink("NDVTEST.TXT");
  initgr();
  EXPECT_FALSE(pc::dos_exists("NDVTEST.TXT"));
  closegr();
  EXPECT_EQ(pc::video_mode(), pc::VideoMode::kText80x25);
  EXPECT_FALSE(video.initialised);
}

TEST_F(VesaTest, RowTablesMarkTheSevenRowsThatCrossABank) {
  std::vector<std::pair<int, int>> crossings;
  for (int y = 0; y < kScreenHeight; ++y) {
    EXPECT_EQ(video.row_offset[size_t(y)], y * 800);
    if (video.bank_boundary[size_t(y)] != 0) crossings.push_back({y, video.bank_boundary[size_t(y)]});
  }
  std::vector<std::pair<int, int>> expected{{81, 736},  {163, 672}, {245, 608}, {327, 544},
                                            {409, 480}, {491, 416}, {573, 352}};
  EXPECT_EQ(crossings, expected);
}

// Every pixel of video memory: colour inside the rectangle, 0 elsewhere.
void expect_only_rect(const std::vector<uint8_t>& mem, int x1, int y1, int x2, int y2, uint8_t colour) {
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      bool inside = x >= x1 && x <= x2 && y >= y1 && y <= y2;
      ASSERT_EQ(mem[size_t(y) * 800 + size_t(x)], inside ? colour : 0) << x << "," << y;
    }
}

TEST_F(VesaTest, FillRectSplitsSpansAtBankEdgesAndClipsToTheScreen) {
  struct Case {
    int x1, y1, x2, y2;
    int ex1, ey1, ex2, ey2;  // what is drawn; ex1 > ex2 for nothing
  } cases[] = {
      {700, 81, 760, 81, 700, 81, 760, 81},      // two spans: bank 0 and bank 1
      {700, 81, 736, 81, 700, 81, 736, 81},      // ends on the first pixel of bank 1
      {736, 81, 799, 81, 736, 81, 799, 81},      // starts on it
      {-5, -5, 900, 700, 0, 0, 799, 599},        // the whole screen
      {790, 590, 900, 900, 790, 590, 799, 599},  // clipped right and below
      {-50, 10, -10, 20, 1, 1, 0, 0},            // wholly left of the screen
      {10, 700, 20, 800, 1, 1, 0, 0},            // wholly below it
      {30, 30, 20, 40, 1, 1, 0, 0},              // x2 before x1: no span of negative length
      {400, 409, 500, 420, 400, 409, 500, 420},  // crosses row 409's edge at 480
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
    clear_screen();
    fill_rect(c.x1, c.y1, c.x2, c.y2, 77);
    ASSERT_NO_FATAL_FAILURE(expect_only_rect(frame(), c.ex1, c.ey1, c.ex2, c.ey2, 77));
  }
}

TEST_F(VesaTest, FillRectHomesTheTextCursor) {
  move_to(300, 300);
  fill_rect(10, 10, 20, 20, 5);
  EXPECT_EQ(cursor_x(), 0);
  EXPECT_EQ(cursor_y(), 0);
  EXPECT_EQ(video.current_bank, 0);
}

TEST_F(VesaTest, PixelsOutsideTheScreenAreLeftAlone) {
  clear_screen();
  for (auto [x, y] : std::initializer_list<std::pair<int, int>>{{-1, 0}, {800, 0}, {0, -1}, {0, 600}, {5000, 5000}})
    put_pixel(x, y, 9);
  draw_vline(799, 595, 610, 9);
  draw_vline(100, 20, 10, 9);  // upwards: nothing
  ASSERT_NO_FATAL_FAILURE(expect_only_rect(frame(), 799, 595, 799, 599, 9));
  EXPECT_EQ(get_pixel(799, 599), 9);
  EXPECT_EQ(get_pixel(800, 0), 0);
}

TEST_F(VesaTest, PixelsReachVideoMemoryThroughTheBankWindowAtEveryGranularity) {
  for (int granularity : {64, 16, 4}) {
    SCOPED_TRACE(granularity);
    pc::Config c = base_config();
    c.vesa_granularity_kb = granularity;
    closegr();
    video = VideoState{};
    ASSERT_NO_FATAL_FAILURE(Reboot(c));
    initgr();
    EXPECT_EQ(video.bank_step, granularity);
    put_pixel(735, 81, 11);
    put_pixel(736, 81, 12);
    put_pixel(799, 599, 13);
    EXPECT_EQ(vram(735, 81), 11);
    EXPECT_EQ(vram(736, 81), 12);
    EXPECT_EQ(vram(799, 599), 13);
    EXPECT_EQ(get_pixel(736, 81), 12);
  }
}

TEST_F(VesaTest, AZeroBankStepFallsBackInsteadOfDividing) {
  video.bank_step = 0;
  select_bank(3);
  put_pixel(0, 300, 21);  // offset 240000: bank 3
  EXPECT_EQ(vram(0, 300), 21);
}

class VesaFixTest : public GraphicsTest {
 protected:
  void Configure(pc::Config& c) override { c.vesa_info_fails = true; }
  void SetUp() override {
    start_graphics_ = false;
    GraphicsTest::SetUp();
  }
  void TearDown() override {
    video.gfx_fix = 0;
    GraphicsTest::TearDown();
  }
};

TEST_F(VesaFixTest, WithoutVesaInformationTheScreenFixTunesTheStepAndSavesIt) {
  // A key to start, then + five times from step 2 to 64, a - and a + again,
  // Enter. The key to start is one key, also an extended one whose scan code
  // is the byte "+" (Alt+\): it tunes nothing.
  for (const Key start : {Key{pc::scan::kSpace, ' '}, extended(43)}) {
    SCOPED_TRACE(int(start.scan));
    closegr();
    video = VideoState{};
    pc::Config c = base_config();
    Configure(c);
    ASSERT_NO_FATAL_FAILURE(Reboot(c));
    std::filesystem::remove(drive() / "GRANINFO");
    ASSERT_NO_FATAL_FAILURE(type_keys({start}));
    ASSERT_NO_FATAL_FAILURE(type_text("+++++-+"));
    ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
    initgr();
    EXPECT_EQ(video.bank_step, 64);
    EXPECT_EQ(read_file(drive() / "GRANINFO"), "64\r\n");
    std::string log = read_file(drive() / "NDVTEST.TXT");
    EXPECT_NE(log.find("FAILED!...\r\n\r"), std::string::npos);
    EXPECT_NE(log.find("gfx error prompted...\r\n\r"
                       "granular seek...\r\n\r"
                       "calcie"),
              std::string::npos);
    put_pixel(10, 500, 33);
    EXPECT_EQ(vram(10, 500), 33);
  }
}

TEST_F(VesaFixTest, ASavedStepSettlesTheFailureWithoutAsking) {
  write_file(drive() / "GRANINFO", "64\r\n");
  initgr();
  EXPECT_EQ(video.bank_step, 64);
  EXPECT_EQ(read_file(drive() / "NDVTEST.TXT").find("gfx error prompted"), std::string::npos);
}

TEST_F(VesaFixTest, TheGfxfixWordRunsTheScreenFixEvenWithAStepSaved) {
  write_file(drive() / "GRANINFO", "64\r\n");
  video.gfx_fix = 2;
  ASSERT_NO_FATAL_FAILURE(type_keys({{57, ' '}}));
  ASSERT_NO_FATAL_FAILURE(type_text("++++"));
  ASSERT_NO_FATAL_FAILURE(type_keys({enter()}));
  initgr();
  EXPECT_EQ(video.bank_step, 32);
  EXPECT_EQ(video.gfx_fix, 0);
  EXPECT_EQ(read_file(drive() / "GRANINFO"), "32\r\n");
}

}  // namespace
}  // namespace ndv::testing
