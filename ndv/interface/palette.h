// The 256-colour palette of the VGA DAC, the fades between pictures, and the
// interface colours picked afresh from whatever palette is loaded.
#pragma once
#include <array>
#include <cstdint>

namespace ndv {

constexpr int kPaletteBytes = 768;
using Palette = std::array<uint8_t, kPaletteBytes>;  // R, G, B of 256 entries, 0..63

// The palettes in play; like the screen, they outlive a game.
struct PaletteState {
  // The palette the UI colours and nearest_colour are computed against.
  Palette ui_palette{};
  // The palette belonging to a kept screen.
  Palette kept_palette{};
  // The palette fade_in rises to.
  Palette fade_target{};
  // 1 while the title sequence runs (fade_in then waits between steps); a key
  // pressed during a fade sets it to -1.
  int intro_fade = 0;
};
extern PaletteState palette_state;

// The interface colours: palette indexes, picked by make_ui_colours.
struct UiColours {
  uint8_t text, frame_top, background, black;
  uint8_t button_light, button_dark, button_face, key_highlight;
  uint8_t olive_light, olive_dark, olive_fill;
  uint8_t field_dark, field_light;
  uint8_t blue_light, blue_dark, panel;
  uint8_t red_light, red_dark, brown_fill;
  uint8_t window_fill, window_frame, window_title;
};
extern UiColours ui;

// A colour on the DAC's own scale, 0..63 a channel. Every colour the game
// names is written so, `{42, 43, 44}`, and checked as it compiles: an 8-bit
// value (170, say) lands on quite another entry, and is refused. A shade
// worked out while drawing (a fade, a bevel's light) is `Rgb::shade`.
struct Rgb {
  consteval Rgb(int red, int green, int blue) : r(red), g(green), b(blue) {
    if (red < 0 || red > kDacMax || green < 0 || green > kDacMax || blue < 0 || blue > kDacMax)
      throw "a colour channel runs 0..63";
  }
  static constexpr Rgb shade(int red, int green, int blue) { return Rgb(red, green, blue, 0); }
  int r, g, b;

 private:
  static constexpr int kDacMax = 63;
  constexpr Rgb(int red, int green, int blue, int) : r(red), g(green), b(blue) {}
};
// The RGB each UI colour is picked for, in the order make_ui_colours picks them.
constexpr int kUiColourCount = 22;
extern const std::array<Rgb, kUiColourCount> kUiColourTargets;

void set_palette(const uint8_t* palette);
void read_palette(uint8_t* palette);
void vsync_hook();
// Index in ui_palette nearest to the colour (see palette.cpp for the rules).
int nearest_colour(Rgb colour);
void make_ui_colours();
void apply_ui_palette();
void fade_out();
void blank_palette();
void fade_in();

}  // namespace ndv
