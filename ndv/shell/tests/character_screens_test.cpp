// The profile and skills screens and the wound and armour screens: the skill
// columns and hot keys, the value bars, the body diagram's zones, the scale
// colours, injury squares and wounds painted only on the body.
#include "ndv/shell/character_screens.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ndv/base/player.h"
#include "ndv/base/text_lines.h"
#include "ndv/interface/dos_utils.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/tests/graphics_fixture.h"
#include "ndv/shell/armour_screens.h"
#include "ndv/shell/character_creation.h"
#include "platform/pc.h"

namespace ndv {
namespace {

// Every test starts from a fresh graphics fixture and then calls pc::reset_run_state, so player
// fields set by one test are not what the next one sees.
class Screens : public testing::GraphicsTest {
 protected:
  void SetUp() override {
    GraphicsTest::SetUp();
    pc::reset_run_state();
  }
  // Culture 1 and every listed attribute at 12 make init_start_skills produce the same starting
  // list in each test that calls this.
  static void start_skills() {
    player.culture = 1;
    player.strength = player.agility = player.dexterity = player.endurance = player.smell_taste = 12;
    player.touch = player.will = player.eyesight = player.intelligence = player.hearing = 12;
    init_start_skills();
  }
  // Reads a slot's name through field_text, the same conversion the columns use, so it compares
  // equal to plain C strings.
  static std::string name_of(int slot) { return field_text(player.skill_table.names[slot]); }
};

// Each of the 26 letters must name a real slot before its name is read, so a -1 from
// skill_of_hot_key stops this test instead of reaching name_of.
TEST_F(Screens, TheStartingSkillsTakeTheLettersAToZByColumn) {
  start_skills();
  build_skill_columns();
  const char* expected[26] = {"AGRICULTURE", "PHYSICIAN", "COOKERY", "RITUAL",   "SURVIVAL", "TIMBERCRAFT", "FISHING",
                              "WEATHERLORE", "FORAGING",  "HIDEWORKING", "TRACKING", "WOODCARVING", "CLIMBING",
                              "SKIING",      "SWIMMING",  "DODGE",   "SHIELD",   "DAGGER",   "SWORD",  "CLUB",
                              "AXE",         "FLAIL",     "SPEAR",   "BOW",      "CROSSBOW", "UNARMED"};
  for (int k = 0; k < 26; ++k) {
    const int slot = skill_of_hot_key('a' + k);
    ASSERT_GE(slot, 0) << char('a' + k);
    EXPECT_EQ(name_of(slot), expected[k]) << char('a' + k);
  }
  // With only 26 skills no capital is handed out, so 'A' fails like any other non-letter key.
  EXPECT_EQ(skill_of_hot_key('.'), -1);
  EXPECT_EQ(skill_of_hot_key('A'), -1);
  // Past 26 skills the capitals follow.
  std::strcpy(player.skill_table.names[30], "ARCHERY LORE");
  build_skill_columns();
  EXPECT_EQ(name_of(skill_of_hot_key('m')), "ARCHERY LORE");
  EXPECT_EQ(name_of(skill_of_hot_key('A')), "UNARMED");
}

TEST_F(Screens, ValueBarsAreFortyPixelsAtTheMaximum) {
  const struct {
    int value, maximum, last_x;
  } cases[] = {{100, 100, 140}, {50, 100, 120}, {18, 18, 140}, {7, 18, 115}, {3, 100, 101}};
  for (const auto& c : cases) {
    // The area is cleared before each bar so a longer bar from the previous case cannot leave
    // colour 212 past the new end.
    fill_rect(90, 90, 200, 110, 0);
    draw_value_bar(100, 100, c.value, c.maximum);
    EXPECT_EQ(get_pixel(c.last_x, 104), 212) << c.value;
    EXPECT_NE(get_pixel(c.last_x + 1, 104), 212) << c.value;
  }
  fill_rect(90, 90, 200, 110, 0);
  // A zero value must not light column 101, the first column any non-empty bar reaches.
  draw_value_bar(100, 100, 0, 100);
  EXPECT_NE(get_pixel(101, 104), 212);
}

TEST_F(Screens, ScaleColoursAndInjurySquares) {
  // Class 0 has no colour (-1), classes 4 and 5 share one, and class 9 takes class 8's.
  EXPECT_EQ(scale_colour_of_class(0), -1);
  EXPECT_EQ(scale_colour_of_class(4), scale_colour_of_class(5));
  EXPECT_EQ(scale_colour_of_class(9), scale_colour_of_class(8));
  EXPECT_NE(scale_colour_of_class(1), scale_colour_of_class(2));
  // Healing 0 has no colour, 100 takes the top scale colour, and 7 gives colour 0.
  EXPECT_EQ(healing_colour(0), -1);
  EXPECT_EQ(healing_colour(100), scale_colour_of_class(8));
  EXPECT_EQ(healing_colour(7), 0);
  const struct {
    int injury, squares;
  } cases[] = {{0, 0}, {1, 1}, {2, 1}, {5, 2}, {14, 7}, {20, 7}};
  for (const auto& c : cases) EXPECT_EQ(injury_squares(c.injury), c.squares) << c.injury;
}

// The diagram: filling from one part's point colours that zone alone, never a
// transparent pixel nor another part's point, and the wound paint stays on
// the body.
TEST_F(Screens, EveryZoneOfTheBodyHoldsOnlyItsOwnPoint) {
  // The transparent flag is on only for this load and is switched off again, so later loads are
  // drawn normally; the load's result is returned for the check below.
  auto show_body = [] {
    clear_screen();
    pcx_flags.transparent = true;
    const int shown = load_pcx("ARMOUR.PCX", 570, 90);
    pcx_flags.transparent = false;
    return shown;
  };
  ASSERT_EQ(show_body(), 1);
  // The bare body, the baseline for telling which pixels the paint changed.
  const std::vector<uint8_t> before = frame();
  for (int part = 0; part < kBodyPointParts; ++part) {
    for (int side = 0; side < 2; ++side) {
      // The trace label part*10+side tells which point failed.
      SCOPED_TRACE(part * 10 + side);
      // The body is redrawn each round, so paint from the previous part is gone before the next
      // one is checked.
      show_body();
      grab_screen();
      set_colour(1);
      paint_body_point(part, side);
      show_back_buffer();
      // The cursor is placed on the painted point itself, which must now read colour 1.
      move_to_body_point(part, side);
      EXPECT_EQ(get_pixel(cursor_x(), cursor_y()), 1);
      // No other part's point, on either side, may read colour 1; this is how a fill leaking into
      // a neighbouring zone is caught.
      for (int other = 0; other < kBodyPointParts; ++other) {
        if (other == part) continue;
        for (int other_side = 0; other_side < 2; ++other_side) {
          move_to_body_point(other, other_side);
          EXPECT_NE(get_pixel(cursor_x(), cursor_y()), 1) << other << "/" << other_side;
        }
      }
      const std::vector<uint8_t> after = frame();
      // Every changed pixel must have been colour 150 in the baseline, so the paint recolours only
      // that body colour; the index splits as x = i % 800, y = i / 800.
      for (size_t i = 0; i < after.size(); ++i)
        if (after[i] != before[i]) { ASSERT_EQ(before[i], 150) << "at " << i % 800 << "," << i / 800; }
    }
  }
}

TEST_F(Screens, WoundPaintStaysOnTheBodyAndRepeatsPerSlot) {
  clear_screen();
  pcx_flags.transparent = true;
  load_pcx("ARMOUR.PCX", 570, 90);
  pcx_flags.transparent = false;
  const std::vector<uint8_t> body = frame();
  grab_screen();
  // Six wounds of kinds 1 to 6 are painted on different parts and sides.
  for (int kind = 1; kind <= 6; ++kind) paint_wound(kind * 2, kind % 2, kind, 3, kind);
  const std::vector<uint8_t> painted = frame();
  int changed = 0;
  for (size_t i = 0; i < painted.size(); ++i) {
    if (painted[i] == body[i]) continue;
    ++changed;
    ASSERT_EQ(body[i], 150) << "at " << i % 800 << "," << i / 800;
  }
  // More than 50 changed pixels show that the wounds were actually painted.
  EXPECT_GT(changed, 50);
  // show_back_buffer brings back the frame taken by grab_screen, so painting the same six wounds
  // again must give exactly the same frame.
  show_back_buffer();
  for (int kind = 1; kind <= 6; ++kind) paint_wound(kind * 2, kind % 2, kind, 3, kind);
  EXPECT_EQ(frame(), painted);
  // Illnesses paint nothing.
  show_back_buffer();
  paint_wound(9, 0, 20, 3, 4);
  // The frame is compared with the bare body, so this call must change no pixel at all.
  EXPECT_EQ(frame(), body);
}

}  // namespace
}  // namespace ndv
