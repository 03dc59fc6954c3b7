// The widgets of the interface: bevelled boxes in their colour styles, sunken
// text fields, label boxes, windows with a title bar, key buttons such as
// "<F1>.Information", rows of them, the screen and view frames and the game
// screen's map information window.
#pragma once

namespace ndv {

// Box styles with colours of their own; any other style is a palette index
// whose shades are derived (negative: no fill).
constexpr int kBoxBlue = 1000, kBoxRed = 1001, kBoxOlive = 1002;

// Inner shades derive from the fill when inner_dark == -inner_light.
void draw_bevel_box(int x1, int y1, int x2, int y2, int outer_light, int outer_dark, int inner_light,
                    int inner_dark, int fill);
void draw_box(int x1, int y1, int x2, int y2, int style);
void draw_sunken_field(int x, int y, int w, int h);
void draw_field_text(int x, int y, int w, const char* text, int colour_code);
void draw_label_box(int x1, int y1, int x2, int y2, const char* text);
void draw_window(int x, int y, int w, int h, const char* title);
// Returns the width of the label drawn beside the button (0 without one).
int draw_key_button(int x, int y, const char* text);
// The first and the last pixel row of the box of a key button drawn at y.
int key_button_top(int y);
int key_button_bottom(int y);
// Button texts each closed by '*', drawn left to right 10 pixels apart.
void draw_button_row(int x, int y, const char* text);
void draw_screen_frame();
void draw_view_border(int x1, int y1, int x2, int y2);
// The game screen's "Current map information:" window under the map view,
// empty: the map's captions and the date line are drawn into it. A box laid
// over its lower part (the game-info hint of the item chooser and of the
// more-prompt) draws it empty first, so that no caption shows cut in half
// above the box.
void draw_map_information_window();

}  // namespace ndv
