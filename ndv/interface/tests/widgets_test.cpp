// The widgets: bevels and derived shades, sunken fields, key buttons and rows,
// windows and label boxes.
#include "ndv/interface/widgets.h"

#include <gtest/gtest.h>

#include "ndv/interface/palette.h"
#include "ndv/interface/tests/graphics_fixture.h"

namespace ndv::testing {
namespace {

using WidgetsTest = GraphicsTest;

// The arguments are read as x, y, width and height. The light edges are therefore at column 10 +
// 50 - 1 = 59 and row 10 + 13 - 1 = 22, while the dark corners stay at the top and left. Both the
// interior and the pixels past the field read 0.
TEST_F(WidgetsTest, SunkenFieldEdges) {
  draw_sunken_field(10, 10, 50, 13);
  for (int y = 11; y <= 22; ++y) EXPECT_EQ(vram(59, y), ui.field_light) << y;
  for (int x = 11; x <= 59; ++x) EXPECT_EQ(vram(x, 22), ui.field_light) << x;
  EXPECT_EQ(vram(10, 10), ui.field_dark);
  EXPECT_EQ(vram(10, 22), ui.field_dark);
  EXPECT_EQ(vram(58, 10), ui.field_dark);
  EXPECT_EQ(vram(30, 15), 0);
  EXPECT_EQ(vram(60, 15), 0);
}

TEST_F(WidgetsTest, BoxStylesAndTheNoFillFlag) {
  // In the blue style the outermost corner reads 0, the inner left edge is light, the inner right
  // edge is dark and the interior is the panel colour.
  draw_box(100, 100, 200, 150, kBoxBlue);
  EXPECT_EQ(vram(100, 100), 0);
  EXPECT_EQ(vram(101, 120), ui.blue_light);
  EXPECT_EQ(vram(199, 120), ui.blue_dark);
  EXPECT_EQ(vram(150, 125), ui.panel);

  fill_rect(300, 100, 400, 150, 9);
  // The flag is cleared right after the call, so it only affects this one box. The colour-9
  // interior must survive.
  text_state.no_fill = true;
  draw_box(300, 100, 400, 150, kBoxRed);
  text_state.no_fill = false;
  EXPECT_EQ(vram(301, 120), ui.red_light);
  EXPECT_EQ(vram(350, 125), 9);

  // A palette index as a style: the fill, shades derived from it.
  draw_box(100, 200, 200, 250, 118);
  EXPECT_EQ(vram(150, 225), 118);
  EXPECT_NE(vram(101, 220), 118);
  // A negative style: shades only.
  fill_rect(300, 200, 400, 250, 9);
  // A negative style draws shades without a fill. Its inner edge matches that of positive style
  // 118 drawn above.
  draw_box(300, 200, 400, 250, -118);
  EXPECT_EQ(vram(350, 225), 9);
  EXPECT_EQ(vram(301, 220), vram(101, 220));
}

TEST_F(WidgetsTest, ADerivedDarkShadeThatIsTheFillTakesTheLightOne) {
  // Every colour is set to white except index 40, a dark grey used as the fill, and index 41, a
  // lighter shade. The saved palette is put back at the end.
  Palette saved = palette_state.ui_palette;
  // A palette in which the nearest darker colour to index 40 is index 40 itself.
  for (int i = 0; i < 256; ++i) {
    palette_state.ui_palette[size_t(i) * 3] = 63;
    palette_state.ui_palette[size_t(i) * 3 + 1] = 63;
    palette_state.ui_palette[size_t(i) * 3 + 2] = 63;
  }
  palette_state.ui_palette[40 * 3] = palette_state.ui_palette[40 * 3 + 1] = palette_state.ui_palette[40 * 3 + 2] = 8;   // the fill
  palette_state.ui_palette[41 * 3] = 30, palette_state.ui_palette[41 * 3 + 1] = 24, palette_state.ui_palette[41 * 3 + 2] = 24;  // a lighter shade
  draw_bevel_box(100, 100, 160, 160, 0, 0, 0, 0, 40);
  // Both inner edges are expected in shade 41.
  EXPECT_EQ(vram(101, 130), vram(159, 130)) << "both inner edges in the lighter shade";
  EXPECT_EQ(vram(101, 130), 41);
  palette_state.ui_palette = saved;
}

TEST_F(WidgetsTest, KeyButtonHighlightsTheKeyAndWritesTheLabel) {
  text_state.button_label_colour = 15;
  // The returned width is the label's: "Return to previous selection" has 28 glyphs of 8 pixels
  // each.
  int width = draw_key_button(100, 200, "<ESC>.Return to previous selection");
  EXPECT_EQ(width, 8 * 28);
  // Pixel rows are measured from `d`, the line that y = 204 snaps to, not from 204 itself.
  int d = snap_to_line(204);
  // A button 3 letters wide: 8 * 3 + 10 pixels.
  EXPECT_EQ(vram(100, d - 4), 0);
  EXPECT_EQ(vram(133, d + 11), 0);
  EXPECT_EQ(vram(101, d), ui.button_light);
  EXPECT_EQ(vram(132, d), ui.button_dark);
  EXPECT_EQ(vram(134, d), 0) << "nothing right of the button but the label";
  int key_ink = 0, label_ink = 0;
  for (int y = d; y < d + 10; ++y) {
    for (int x = 105; x < 129; ++x) key_ink += vram(x, y) == ui.key_highlight;
    // The label starts at column 139, five pixels past the button's right end at 133, plus one.
    for (int x = 139; x < 139 + 8 * 28; ++x) label_ink += vram(x, y) == 15;
  }
  EXPECT_GT(key_ink, 20);
  EXPECT_GT(label_ink, 100);
  // A key with no text after it returns a width of 0.
  EXPECT_EQ(draw_key_button(100, 300, "<F1>"), 0);
}

TEST_F(WidgetsTest, PlainLettersBeforeTheBracketsComeAfterTheKey) {
  // "Q<u>" draws u highlighted first, then Q in black.
  draw_key_button(100, 100, "Q<u>ick.or");
  int d = snap_to_line(104);
  int highlight_in_first = 0, black_in_second = 0;
  for (int y = d; y < d + 10; ++y) {
    for (int x = 105; x < 113; ++x) highlight_in_first += vram(x, y) == ui.key_highlight;
    for (int x = 113; x < 121; ++x) black_in_second += vram(x, y) == ui.black;
  }
  EXPECT_GT(highlight_in_first, 5);
  EXPECT_GT(black_in_second, 5);
}

TEST_F(WidgetsTest, ButtonRowDrawsEachClosedButtonAndSkipsTheRest) {
  // Each button text ends with '.'; "<C>ancel" has none, so nothing is drawn for it.
  draw_button_row(10, 500, "<Y>es.*<N>o.*<C>ancel");
  int d = snap_to_line(504);
  // First button at 10, 18 wide; its label "es" ends at 10 + 23 + 16; the
  // next button starts 10 pixels later.
  EXPECT_EQ(vram(10, d - 4), 0);
  EXPECT_EQ(vram(11, d), ui.button_light);
  // Each button is 8 pixels per key letter plus 15, then the label at 8 pixels per letter, then a
  // 10-pixel gap. For the first button that is 10 + 8 + 15 + 16 + 10 = 59.
  int second = 10 + 8 + 15 + 16 + 10;
  EXPECT_EQ(vram(second + 1, d), ui.button_light);
  // Nothing was drawn for the unclosed third text.
  int third = second + 8 + 15 + 8 + 10;
  for (int x = third; x < third + 40; ++x) EXPECT_EQ(vram(x, d), 0) << x;
}

TEST_F(WidgetsTest, WindowFrameTitleBarAndInterior) {
  // The arguments are read as x, y, width and height, so the right frame lies near 100 + 300 and
  // column 400 itself reads 0. The title bar fill ends at row e + 11.
  draw_window(100, 100, 300, 200, "TITLE");
  int e = snap_to_line(106);
  EXPECT_EQ(vram(100, e - 6), 0);
  EXPECT_EQ(vram(101, e - 5), ui.window_frame);
  EXPECT_EQ(vram(102, e - 4), 0);
  EXPECT_EQ(vram(200, e + 11), ui.window_fill);
  EXPECT_EQ(vram(200, e + 12), 0);
  EXPECT_EQ(vram(200, 250), ui.window_fill);
  EXPECT_EQ(vram(396, e), ui.window_frame);
  EXPECT_EQ(vram(400, 300), 0);

  fill_rect(500, 100, 700, 300, 9);
  text_state.no_fill = true;
  // With `no_fill` set only the frame and title are drawn, and the colour-9 interior stays.
  draw_window(500, 100, 200, 200, "X");
  text_state.no_fill = false;
  EXPECT_EQ(vram(600, 250), 9);
}

TEST_F(WidgetsTest, LabelBoxInItsAlternateColoursClearsBothFlags) {
  fill_rect(0, 0, 799, 599, 9);
  // In the alternate colours the border is drawn in `window_fill` and `window_frame` and the
  // interior is not filled. Both flags must be false afterwards.
  text_state.alternate_colours = true;
  draw_label_box(100, 100, 300, 200, "Culture chosen");
  int m = snap_to_line(106);
  EXPECT_EQ(vram(101, m), ui.window_fill);
  EXPECT_EQ(vram(299, m), ui.window_frame);
  EXPECT_EQ(vram(200, 150), 9) << "not filled";
  EXPECT_FALSE(text_state.alternate_colours);
  EXPECT_FALSE(text_state.no_fill);
  draw_label_box(400, 100, 600, 200, "Choose");
  // A label box drawn without the flags fills its interior with the colour nearest to (42, 29,
  // 19).
  EXPECT_EQ(vram(500, 150), nearest_colour({42, 29, 19}));
}

TEST_F(WidgetsTest, ScreenFrameAndViewBorder) {
  draw_screen_frame();
  EXPECT_EQ(vram(0, 300), ui.frame_top);
  EXPECT_EQ(vram(400, 0), ui.frame_top);
  EXPECT_EQ(vram(799, 599), ui.background);
  clear_screen();
  // The view border blacks the outline at its given corners and leaves the inside untouched.
  // Outside it, the background and the frame's top colour are drawn.
  draw_view_border(15, 25, 464, 484);
  EXPECT_EQ(vram(15, 25), ui.black);
  EXPECT_EQ(vram(464, 300), ui.black);
  EXPECT_EQ(vram(200, 200), 0) << "inside is left alone";
  EXPECT_EQ(vram(600, 300), ui.background);
  EXPECT_EQ(vram(0, 300), ui.frame_top);
}

}  // namespace
}  // namespace ndv::testing
