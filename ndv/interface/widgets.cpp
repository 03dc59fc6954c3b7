/*
 * Draws the interface widgets out of lines, outlines and filled rectangles. line_in and rect_in
 * pair each shape with a set_colour call, so every edge carries its own colour. A bevelled box is
 * the common base: draw_box maps a style to its colour set, while key buttons and label boxes add
 * sunken fields and text through out_text. text_state is shared: no_fill suppresses interior
 * fills, alternate_colours chooses the grey label style for one label box, and cursor_x carries
 * the position from one button of a row to the next.
 */
#include "ndv/interface/widgets.h"

#include <string>

#include "ndv/interface/font_text.h"
#include "ndv/interface/palette.h"
#include "ndv/interface/vesa.h"

namespace ndv {
namespace {

void line_in(int colour, int x1, int y1, int x2, int y2) {
  set_colour(colour);
  draw_line(x1, y1, x2, y2);
}

void rect_in(int colour, int x1, int y1, int x2, int y2) {
  set_colour(colour);
  draw_rect(x1, y1, x2, y2);
}

// Reads component c (r, g, b as 0, 1, 2) of a palette entry, three bytes per entry; the index is
// masked first, so index 300 reads entry 44.
int channel(int index, int c) { return palette_state.ui_palette[size_t(index & 0xFF) * 3 + size_t(c)]; }

// Lighter and darker shades of a fill colour for the inner bevel.
void derive_shades(int fill, int* light, int* dark) {
  // The light shade raises the fill by 12/8/8. The dark one lowers it by 28/28/24 but keeps each
  // channel at 8 or more, so r = 20 gives 8, not -8.
  int r = channel(fill, 0), g = channel(fill, 1), b = channel(fill, 2);
  auto at_least_8 = [](int v) { return v < 8 ? 8 : v; };
  *light = nearest_colour(Rgb::shade(r + 12, g + 8, b + 8));
  *dark = nearest_colour(Rgb::shade(at_least_8(r - 28), at_least_8(g - 28), at_least_8(b - 24)));
  // If rounding to the palette gives back the fill for one shade, that bevel edge would vanish
  // into the fill, so both edges take the other shade. When both equal the fill, nothing changes.
  if (*dark == fill && *light != fill) *dark = *light;
  else if (*light == fill && *dark != fill) *light = *dark;
}

}  // namespace

void draw_bevel_box(int x1, int y1, int x2, int y2, int outer_light, int outer_dark, int inner_light,
                    int inner_dark, int fill) {
  home_cursor();
  // Passing 0 for both inner shades meets this test too, since 0 == -0. draw_box relies on this
  // for plain fill styles.
  if (inner_dark == -inner_light) derive_shades(fill, &inner_light, &inner_dark);
  // Outer ring: light on the left and top, dark on the right and bottom. The inner ring lies one
  // pixel inside it and the fill two pixels inside, so a box from 10 to 20 is filled from 12 to
  // 18.
  line_in(outer_light, x1, y1, x1, y2);
  line_in(outer_light, x1, y1, x2, y1);
  line_in(outer_dark, x2, y1, x2, y2);
  line_in(outer_dark, x1, y2, x2, y2);
  line_in(inner_light, x1 + 1, y1 + 1, x1 + 1, y2 - 1);
  line_in(inner_light, x1 + 1, y1 + 1, x2 - 1, y1 + 1);
  line_in(inner_dark, x2 - 1, y1 + 1, x2 - 1, y2 - 1);
  line_in(inner_dark, x1 + 1, y2 - 1, x2 - 1, y2 - 1);
  // A fill of 0 or below, or text_state.no_fill, leaves the interior as it was.
  if (fill > 0 && !text_state.no_fill) fill_rect(x1 + 2, y1 + 2, x2 - 2, y2 - 2, fill);
}

void draw_box(int x1, int y1, int x2, int y2, int style) {
  switch (style) {
    case kBoxBlue: draw_bevel_box(x1, y1, x2, y2, 0, 0, ui.blue_light, ui.blue_dark, ui.panel); break;
    case kBoxRed: draw_bevel_box(x1, y1, x2, y2, 0, 0, ui.red_light, ui.red_dark, ui.brown_fill); break;
    case kBoxOlive: draw_bevel_box(x1, y1, x2, y2, 0, 0, ui.olive_light, ui.olive_dark, ui.olive_fill); break;
    default:
      // A negative style names the palette entry the shades come from; style -40 gives shades of
      // entry 40. The fill of 0 leaves the interior untouched.
      if (style < 0) {
        int light, dark;
        derive_shades(-style, &light, &dark);
        draw_bevel_box(x1, y1, x2, y2, 0, 0, light, dark, 0);
      } else {
        // A plain positive style is the fill index, and the zero inner shades make draw_bevel_box
        // derive them from it.
        draw_bevel_box(x1, y1, x2, y2, 0, 0, 0, 0, style);
      }
  }
}

// Dark top and left edges with light bottom and right ones make the field look sunken. Its w by h
// pixels start at x, y, so w = 10 spans x to x + 9, and the inside is cleared to colour 0.
void draw_sunken_field(int x, int y, int w, int h) {
  line_in(ui.field_dark, x, y, x + w - 1, y);
  line_in(ui.field_dark, x, y, x, y + h - 1);
  line_in(ui.field_light, x + 1, y + h - 1, x + w - 1, y + h - 1);
  line_in(ui.field_light, x + w - 1, y + 1, x + w - 1, y + h - 1);
  fill_rect(x + 1, y + 1, x + w - 2, y + h - 2, 0);
}

void draw_field_text(int x, int y, int w, const char* s, int colour_code) {
  home_cursor();
  // The 13-pixel field starts three rows above the grid row of y + 3, so its text at y + 3 sits
  // inside it.
  draw_sunken_field(x, snap_to_line(y + 3) - 3, w, 13);
  out_text(x + 3, y + 3, s, colour_code);
}

void draw_label_box(int x1, int y1, int x2, int y2, const char* s) {
  // m is the grid row of the label text. The box begins six rows above it and the sunken title
  // field three rows above it.
  int m = snap_to_line(y1 + 6);
  bool alternate = text_state.alternate_colours;
  // The grey style keeps the interior as it is by forcing no_fill around the call, then restores
  // the caller's value. The other style uses fixed brown tones.
  if (alternate) {
    bool no_fill = text_state.no_fill;
    text_state.no_fill = true;
    draw_bevel_box(x1, m - 6, x2, y2, 0, 0, ui.window_fill, ui.window_frame, 1);
    text_state.no_fill = no_fill;
  } else {
    draw_bevel_box(x1, m - 6, x2, y2, 0, 0, nearest_colour({53, 37, 29}), nearest_colour({21, 15, 7}),
                   nearest_colour({42, 29, 19}));
  }
  // The width x2 - x1 - 5 makes the field end at x2 - 3, three pixels inside the box on each side.
  draw_sunken_field(x1 + 3, m - 3, x2 - x1 - 5, 14);
  out_text(x1 + 6, y1 + 6, s, alternate ? kTextLightGrey : kTextUi);
  // Both flags are cleared here, so the grey style lasts for one label box and any no_fill the
  // caller had set ends too.
  if (alternate) {
    text_state.alternate_colours = false;
    text_state.no_fill = false;
  }
}

void draw_window(int x, int y, int w, int h, const char* title) {
  // e is the grid row of the title. The title bar fills e - 3 to e + 9, a three-line separator
  // follows at e + 10 to e + 12, and the body starts at e + 13. The outer and inner outlines are
  // colour 0 around a frame-coloured middle one.
  int e = snap_to_line(y + 6);
  int x2 = x + w, y2 = y + h;
  rect_in(0, x, e - 6, x2, y2);
  rect_in(0, x + 2, e - 4, x2 - 2, y2 - 2);
  rect_in(ui.window_frame, x + 1, e - 5, x2 - 1, y2 - 1);
  line_in(0, x + 2, e + 10, x2 - 2, e + 10);
  line_in(0, x + 2, e + 12, x2 - 2, e + 12);
  line_in(ui.window_fill, x + 2, e + 11, x2 - 2, e + 11);
  if (!text_state.no_fill) fill_rect(x + 3, e + 13, x2 - 3, y2 - 3, ui.window_fill);
  fill_rect(x + 3, e - 3, x2 - 3, e + 9, ui.window_frame);
  // The title's colour code is kOutlined added to the window title colour.
  out_text(x + 6, y + 6, title, kOutlined + ui.window_title);
}

// The button's text stands on the grid row of y + 4; its box reaches four
// pixels above that row and eleven below.
int key_button_top(int y) { return snap_to_line(y + 4) - 4; }
int key_button_bottom(int y) { return snap_to_line(y + 4) + 11; }

// The text before the first '.' is the key; its characters between '<' and '>' are highlighted and
// the rest are plain. The text after the '.' is a label drawn beside the box. For
// "<F1>.Information": highlighted "F1", n = 2, the box spans x to x + 25 (8 pixels a character),
// and the label starts at x + 31.
int draw_key_button(int x, int y, const char* s) {
  set_text_background(0);
  std::string all(s);
  size_t stop = all.find('.');
  std::string key = all.substr(0, stop);
  std::string highlighted, plain;
  bool inside = false;
  for (char c : key) {
    if (c == '<') inside = true;
    else if (c == '>') inside = false;
    else (inside ? highlighted : plain) += c;
  }
  // Every highlighted character is drawn before every plain one, whatever their order in the key.
  int n = int(highlighted.size() + plain.size());
  draw_bevel_box(x, key_button_top(y), x + 8 * n + 9, key_button_bottom(y), 0, 0, ui.button_light, ui.button_dark,
                 ui.button_face);
  out_text(x + 5, y + 4, highlighted.c_str(), ui.key_highlight);
  out_text(-1, -1, plain.c_str(), kTextUiBlack);
  // Without a '.' there is no label, and the width returned is 0.
  if (stop == std::string::npos) return 0;
  return out_text(x + 8 * n + 15, y + 4, all.c_str() + stop + 1, text_state.button_label_colour);
}

// Text gathers until a '*', which draws it as one button at the current cursor_x and adds a
// 10-pixel gap. Text after the last '*' is not drawn. "<F1>.Info*<Esc>.Quit*" gives two buttons.
void draw_button_row(int x, int y, const char* s) {
  move_to(x, y);
  std::string part;
  for (const char* p = s; *p; ++p) {
    if (*p != '*') {
      part += *p;
      continue;
    }
    draw_key_button(text_state.cursor_x, y, part.c_str());
    text_state.cursor_x += 10;
    part.clear();
  }
}

void draw_screen_frame() {
  // The top row and left column take the frame colour, and everything else takes the background.
  fill_rect(0, 0, kScreenWidth - 1, 0, ui.frame_top);
  fill_rect(0, 0, 0, kScreenHeight - 1, ui.frame_top);
  fill_rect(1, 1, kScreenWidth - 1, kScreenHeight - 1, ui.background);
}

void draw_view_border(int x1, int y1, int x2, int y2) {
  // Four background strips surround the rectangle, overlapping at its edges. Then come the frame
  // lines and a black outline on the rectangle itself; its inside is left for the view.
  fill_rect(0, 0, kScreenWidth - 1, y1, ui.background);
  fill_rect(0, y2, kScreenWidth - 1, kScreenHeight - 1, ui.background);
  fill_rect(0, y1, x1, y2, ui.background);
  fill_rect(x2, y1, kScreenWidth - 1, y2, ui.background);
  fill_rect(0, 0, kScreenWidth - 1, 0, ui.frame_top);
  fill_rect(0, 0, 0, kScreenHeight - 1, ui.frame_top);
  rect_in(ui.black, x1, y1, x2, y2);
}

// The fixed place is x 20, y 487, 440 by 82 pixels.
void draw_map_information_window() { draw_window(20, 487, 440, 82, "Current map information:"); }

}  // namespace ndv
