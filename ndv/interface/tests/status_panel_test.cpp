// The status panel: gauge bars and texts, the sky by hour, season and clouds,
// indoors, the thermometer, the date line and the work pictures.
#include "ndv/interface/status_panel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "ndv/base/player.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/items/status_drawing.h"
#include "ndv/world/map_grid.h"
#include "ndv/world/view.h"
#include "ndv/world/weather.h"
#include "platform/pc.h"

namespace ndv::testing {
namespace {

// Each test starts from a reset run state and one fixed player: the name and culture, endurance
// 10, speed 20, the date and hour 12. It is also on the local map at cloudiness 50, showing
// activity 1 and no work picture. The fields are set after `reset_run_state`, so that reset does
// not undo them.
class StatusPanelTest : public GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
    std::strcpy(player.name, "Aslak");
    std::strcpy(player.culture_name, "Kveni");
    player.endurance = 10;
    player.speed = 20;
    player.month = 6;
    player.day = 4;
    player.year = 1;
    player.hour = 12;
    loaded_map.map_level = kLocalMapKind;
    weather.cloudiness = 50;
    status_panel.work_picture = 0;
    status_panel.current_activity = 1;
  }
  void TearDown() override {
    pc::reset_run_state();
    GraphicsTest::TearDown();
  }
  // Counts the pixels of exactly `colour` in a rectangle whose bounds are inclusive on both axes.
  // For example, `count(603, 215, 674, 225, 0)` looks at 72 × 11 pixels.
  static int count(int x1, int y1, int x2, int y2, int colour) {
    int n = 0;
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x) n += vram(x, y) == colour;
    return n;
  }
};

// `end` is the bar's last column as an offset from x = 100, or -1 when no bar is drawn. For
// example, 1/48 ends at 2 and 150/3000 ends at 4, but 100/3000 is too small for any bar. A value
// above the maximum stops at 48, the full field. A zero or negative value, or a zero maximum,
// gives no bar.
TEST(GaugeBar, EndsOfTheBar) {
  struct Case {
    int value, maximum, end;  // -1: no bar
  } cases[] = {
      {30, 30, 48},  {47, 48, 48},    {1, 48, 2},       {0, 30, -1},  {100, 3000, -1},
      {150, 3000, 4}, {3000, 3000, 48}, {5000, 3000, 48}, {-3, 30, -1}, {5, 0, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(gauge_bar_end(100, c.value, c.maximum), c.end < 0 ? -1 : 100 + c.end) << c.value << "/" << c.maximum;
}

// The cloud level rises with the last argument: 100 gives 0, 101 gives 1, 120 gives 2 and 140
// gives 3. Hour 0 in month 9 and hour 3 in month 12 put the moon at different rows.
TEST(Sky, SunMoonAndColourByHourAndSeason) {
  SkyState noon_winter = sky_state(12, 1, 1.0f, 50);
  EXPECT_EQ(noon_winter.sun_column, 71);
  EXPECT_EQ(noon_winter.sun_row, 25);
  EXPECT_EQ(noon_winter.colour, 115);
  EXPECT_EQ(sky_state(23, 6, 0.05f, 50).sun_row, 27);
  EXPECT_EQ(sky_state(23, 6, 0.05f, 50).colour, 126);
  SkyState autumn = sky_state(0, 9, 0.5f, 120);
  EXPECT_EQ(autumn.moon_column, 73);
  EXPECT_EQ(autumn.moon_row, 25) << "autumn lowers the moon too";
  EXPECT_EQ(autumn.cloud_level, 2);
  EXPECT_EQ(sky_state(3, 12, 1.0f, 140).moon_row, 23) << "winter leaves the moon";
  EXPECT_EQ(sky_state(3, 12, 1.0f, 140).cloud_level, 3);
  EXPECT_EQ(sky_state(3, 12, 1.0f, 101).cloud_level, 1);
  EXPECT_EQ(sky_state(3, 12, 1.0f, 100).cloud_level, 0);
}

// One word for each hour 0 to 23, indexed by the hour. Neighbouring hours can share a word.
TEST(DateLine, TimeWords) {
  const char* words[24] = {"Midnight", "After midnight", "After midnight", "Small hours", "Small hours",
                           "Small hours", "Early morning", "Early morning", "Morning", "Morning",
                           "Morning", "Morning", "Noon", "Afternoon", "Afternoon", "Afternoon",
                           "Afternoon", "Afternoon", "Evening", "Evening", "Evening", "Late evening",
                           "Night", "Late night"};
  for (int h = 0; h < 24; ++h) EXPECT_STREQ(time_word(h), words[h]) << h;
}

// Gauges are picked by their index in `panel_gauges`: 0 is carrying, 1 is load, 7 is the total and
// 9 is hunger. Colour 12 is the total's text, 14 is the load's text and 4 is the hunger bar.
TEST_F(StatusPanelTest, PenaltyGauges) {
  draw_panel_layout();
  player.fatigue = 4.5f;  // no load: the total is the fatigue
  draw_status();
  const GaugePlace& total = status_panel.panel_gauges[7];
  EXPECT_GT(count(total.x + 1, total.y, total.x + 48, total.y + 10, 12), 10) << "the total shows -4%";
  const GaugePlace& load = status_panel.panel_gauges[1];
  // "0%": two glyphs centred, nothing outside them.
  EXPECT_GT(count(load.x + 17, load.y, load.x + 32, load.y + 10, 14), 5);
  EXPECT_EQ(count(load.x + 1, load.y, load.x + 16, load.y + 10, 14), 0);
  EXPECT_EQ(count(load.x + 33, load.y, load.x + 48, load.y + 10, 14), 0);
  // Full hunger fills its whole field.
  player.hunger = 3000;
  draw_need_bars();
  const GaugePlace& hunger = status_panel.panel_gauges[9];
  // Both ends of the 48-column field carry the bar colour, matching `gauge_bar_end` at full value.
  EXPECT_EQ(vram(hunger.x + 48, hunger.y + 4), 4);
  EXPECT_EQ(vram(hunger.x + 1, hunger.y + 4), 4);
}

// A damaged record's numbers (a pack of billions, a body worn past all
// measure) show as the most their fields hold, and nothing of them reaches
// past the fields onto the labels and the frame around.
TEST_F(StatusPanelTest, NumbersTooLargeForTheirFieldsStayInside) {
  // The frame of ordinary numbers is the reference. Only pixels in the panel area x 505–660, y
  // 25–185 that lie outside every 50 × 14 gauge field are compared against it.
  draw_panel_layout();
  player.fatigue = 2.0f;
  player.pain = 5;
  draw_status();
  const std::vector<uint8_t> plain = frame();
  player.carried_weight = 2634553220.0f;
  player.fatigue = 1000000.0f;
  player.pain = 1000000;
  player.starvation_penalty = 255;
  player.speed = 255;
  draw_status();
  const std::vector<uint8_t> damaged = frame();
  auto in_a_field = [](int x, int y) {
    for (const GaugePlace& g : status_panel.panel_gauges)
      if (x >= g.x && x < g.x + 50 && y >= g.y && y < g.y + 14) return true;
    return false;
  };
  int outside = 0;
  for (int y = 25; y <= 185; ++y)
    for (int x = 505; x <= 660; ++x)
      if (!in_a_field(x, y)) outside += damaged[size_t(y) * 800 + size_t(x)] != plain[size_t(y) * 800 + size_t(x)];
  EXPECT_EQ(outside, 0) << "pixels changed outside the gauges' fields";
  // Any weight above `kGaugeMostWeight` is printed at the most the field holds. Here the
  // 2634553220 carried becomes "9999.9".
  EXPECT_EQ(gauge_number("%.1f", double(player.carried_weight), kGaugeMostWeight), "9999.9");
  const GaugePlace& carrying = status_panel.panel_gauges[0];
  // More than 30 ink pixels across the 48 columns means the full six-glyph number was drawn, not a
  // cut-off one.
  EXPECT_GT(count(carrying.x + 1, carrying.y, carrying.x + 48, carrying.y + 10, 14), 30) << "six glyphs shown";
}

// Values are held to [0, most] before formatting: 1e30 prints as the most, while -4 and NaN print
// as 0. The two-argument form clamps integers the same way, so 2147483647 becomes "-9999%".
TEST(GaugeNumber, HeldToWhatTheFieldShows) {
  EXPECT_EQ(gauge_number("%.1f", 53.24, kGaugeMostWeight), "53.2");
  EXPECT_EQ(gauge_number("%.1f", 1e30, kGaugeMostWeight), "9999.9");
  EXPECT_EQ(gauge_number("%.1f", -4.0, kGaugeMostWeight), "0.0");
  EXPECT_EQ(gauge_number("%.1f", std::nan(""), kGaugeMostWeight), "0.0");
  EXPECT_EQ(gauge_number("-%.0f%%", 1000000.0, kGaugeMostPercent), "-9999%");
  EXPECT_EQ(gauge_number("-%d%%", 2147483647), "-9999%");
  EXPECT_EQ(gauge_number(" %d%%", 63), " 63%");
}

TEST_F(StatusPanelTest, SkyIndoorsAndThermometer) {
  loaded_map.map_level = kInteriorMapKind;
  forget_sky();
  draw_sky();
  // The band x 603–674, y 215–225 is 72 × 11 pixels, and all of it must be black.
  EXPECT_EQ(count(603, 215, 674, 225, 0), 72 * 11) << "black sky indoors";
  EXPECT_GT(count(610, 230, 680, 245, text_colour(7)), 10) << "Indoors";
  loaded_map.map_level = kLocalMapKind;
  draw_sky();
  // Going back outdoors must redraw the sky. The pixel just inside the band takes colour 176 + 11.
  EXPECT_EQ(vram(604, 216), 176 + 11) << "the day's sky, light in the sky band";

  // The thermometer is checked along column 684. At -5.5 the column changes from 8 to 1 between
  // rows 256 and 257, and 1 continues down to row 289.
  draw_thermometer(-5.5f);
  EXPECT_EQ(vram(684, 256), 8);
  EXPECT_EQ(vram(684, 257), 1);
  EXPECT_EQ(vram(684, 289), 1);
  draw_thermometer(80.0f);
  EXPECT_EQ(vram(684, 215), 4);
  // At 80 the fill reaches row 215, but row 213 above the gauge keeps 0.
  EXPECT_EQ(vram(684, 213), 0) << "a hot reading stays inside the gauge";
}

// A command's name is wiped whole by the next one: the 'y' of "Inventory"
// reaches the glyphs' last row, the box must not keep its tail.
TEST_F(StatusPanelTest, TheCommandLineForgetsTheLastName) {
  draw_panel_layout();
  // Takes a snapshot of the empty command line, x 512–770 and y 549–564, before any name is shown.
  std::vector<uint8_t> empty_line;
  for (int y = 549; y <= 564; ++y)
    for (int x = 512; x <= 770; ++x) empty_line.push_back(vram(x, y));
  for (const char* name : {"Inventory", "Drop something", "Quaff (Drink)"}) {
    show_command_name(name);
    // Showing an empty name after each real one must give back every pixel of that snapshot.
    show_command_name("");
    size_t i = 0;
    int left = 0;
    for (int y = 549; y <= 564; ++y)
      for (int x = 512; x <= 770; ++x) left += vram(x, y) != empty_line[i++];
    EXPECT_EQ(left, 0) << name;
  }
}

TEST_F(StatusPanelTest, AWorkPictureStaysUntilTheNextCommand) {
  // Setting 999 makes sure the next picture shown counts as a change.
  status_panel.last_activity_shown = 999;
  // Activity 104 is shown as a work picture. It sets `work_picture` to 1 and records 104.
  show_status_picture(104);
  EXPECT_EQ(status_panel.work_picture, 1);
  EXPECT_EQ(status_panel.last_activity_shown, 104);
  draw_status();
  EXPECT_EQ(status_panel.last_activity_shown, 104) << "walking does not replace the trap picture";
  status_panel.work_picture = 0;  // the next command
  // Once `work_picture` is cleared, `draw_status` shows the current activity, 1, again.
  draw_status();
  EXPECT_EQ(status_panel.last_activity_shown, 1);
  bool work = true;
  // Activity 4 gives "WALKING" and reports through the pointer that it is not a work picture.
  EXPECT_STREQ(status_picture_name(4, &work), "WALKING");
  EXPECT_FALSE(work);
}

}  // namespace
}  // namespace ndv::testing
