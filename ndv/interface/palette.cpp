/*
 * Keeps the VGA palette and picks the interface colours from it. set_palette writes to the DAC
 * ports, and read_palette reads the palette back through the video BIOS. make_ui_colours reads the
 * palette into ui_palette and maps each target in kUiColourTargets to its nearest entry through
 * nearest_colour. blank_palette stores the current palette as fade_target and turns the screen
 * black, so a fade_in afterwards rises back to that palette; fade_out lowers the current DAC to
 * black.
 */
#include "ndv/interface/palette.h"

#include "platform/pc.h"

namespace ndv {

PaletteState palette_state;
UiColours ui{};

const std::array<Rgb, kUiColourCount> kUiColourTargets = {{
    {56, 52, 40},  // text
    {16, 16, 16},  // frame_top
    {32, 32, 28},  // background
    {0, 0, 0},     // black
    {56, 56, 56},  // button_light
    {16, 20, 24},  // button_dark
    {44, 48, 48},  // button_face
    {36, 20, 0},   // key_highlight
    {16, 16, 8},   // olive_light
    {24, 24, 16},  // olive_dark
    {20, 20, 8},   // olive_fill
    {8, 8, 8},     // field_dark
    {12, 16, 20},  // field_light
    {12, 16, 20},  // blue_light
    {20, 24, 32},  // blue_dark
    {12, 20, 28},  // panel
    {40, 12, 0},   // red_light
    {20, 8, 0},    // red_dark
    {36, 24, 8},   // brown_fill
    {12, 16, 20},  // window_fill
    {20, 24, 40},  // window_frame
    {52, 52, 48},  // window_title
}};

namespace {

constexpr uint16_t kDacWriteIndex = 0x3C8;
constexpr uint16_t kDacData = 0x3C9;
constexpr int kFadeSteps = 64;
constexpr int kFadeOutStepMs = 2;
constexpr int kIntroFadeStepMs = 120;
// This is above the largest possible distance, 3 × 63² = 11907, so the first entry that is not
// passed over is always taken.
constexpr int kNoMatch = 30000;

}  // namespace

void set_palette(const uint8_t* palette) {
  // Writing starts at entry 0, and the index advances by itself with each byte, three bytes an
  // entry.
  pc::outportb(kDacWriteIndex, 0);
  for (int i = 0; i < kPaletteBytes; ++i) pc::outportb(kDacData, palette[i]);
}

void read_palette(uint8_t* palette) {
  pc::Regs r;
  // Video BIOS function 0x1017 reads 256 DAC entries, starting at index 0, into the buffer.
  r.ax = 0x1017;
  r.bx = 0;
  r.cx = 256;
  r.ptr = palette;
  pc::int86(0x10, r);
}

void vsync_hook() {}

// Exact matches win at once. An entry whose channel order contradicts the
// request's (bluer than green where green is asked above blue, or the other way
// round; greener than red where red is asked above green) is passed over. Of the
// rest the nearest wins, the higher index on a tie.
int nearest_colour(Rgb colour) {
  const int r = colour.r, g = colour.g, b = colour.b;
  int best = 0;
  int best_distance = kNoMatch;
  for (int i = 0; i < 256; ++i) {
    int pr = palette_state.ui_palette[size_t(i) * 3], pg = palette_state.ui_palette[size_t(i) * 3 + 1], pb = palette_state.ui_palette[size_t(i) * 3 + 2];
    if (pr == r && pg == g && pb == b) return i;
    // Example: for {12, 16, 20}, blue is above green and green is above red, so entries with green
    // over blue, or with green under red, are skipped. If every entry is skipped, 0 is returned.
    if (b > g && pg > pb) continue;
    if (g > r && pg < pr) continue;
    int distance = (r - pr) * (r - pr) + (g - pg) * (g - pg) + (b - pb) * (b - pb);
    // The "<=" makes a later entry win a tie.
    if (distance <= best_distance) {
      best_distance = distance;
      best = i;
    }
  }
  return best;
}

void make_ui_colours() {
  read_palette(palette_state.ui_palette.data());
  static constexpr uint8_t UiColours::*kFields[kUiColourCount] = {
      &UiColours::text,         &UiColours::frame_top,    &UiColours::background,    &UiColours::black,
      &UiColours::button_light, &UiColours::button_dark,  &UiColours::button_face,   &UiColours::key_highlight,
      &UiColours::olive_light,  &UiColours::olive_dark,   &UiColours::olive_fill,    &UiColours::field_dark,
      &UiColours::field_light,  &UiColours::blue_light,   &UiColours::blue_dark,     &UiColours::panel,
      &UiColours::red_light,    &UiColours::red_dark,     &UiColours::brown_fill,    &UiColours::window_fill,
      &UiColours::window_frame, &UiColours::window_title};
  for (int i = 0; i < kUiColourCount; ++i) {
    const Rgb& c = kUiColourTargets[size_t(i)];
    // The member table and kUiColourTargets share one order, so the two must change together.
    ui.*kFields[i] = uint8_t(nearest_colour(c));
  }
}

void apply_ui_palette() { set_palette(palette_state.ui_palette.data()); }

void fade_out() {
  Palette work;
  read_palette(work.data());
  // Each step writes the palette, then lowers each channel by one with a floor of 0. Channels run
  // 0..63, so the 64th write is all black.
  for (int step = 0; step < kFadeSteps; ++step) {
    pc::delay_ms(kFadeOutStepMs);
    pc::outportb(kDacWriteIndex, 0);
    vsync_hook();
    for (auto& v : work) {
      pc::outportb(kDacData, v);
      if (v > 0) --v;
    }
  }
}

void blank_palette() {
  // The current palette is saved as fade_in's target before the screen goes black.
  read_palette(palette_state.fade_target.data());
  pc::outportb(kDacWriteIndex, 0);
  for (int i = 0; i < kPaletteBytes; ++i) pc::outportb(kDacData, 0);
  Palette black{};
  set_palette(black.data());
}

void fade_in() {
  Palette work{};
  for (int step = 0; step < kFadeSteps; ++step) {
    // Steps wait 120 ms only while intro_fade is 1. A key press sets it to -1, which drops the
    // wait for the remaining steps.
    if (palette_state.intro_fade == 1) pc::delay_ms(kIntroFadeStepMs);
    if (pc::dos_kbhit()) palette_state.intro_fade = -1;
    pc::outportb(kDacWriteIndex, 0);
    vsync_hook();
    for (size_t i = 0; i < work.size(); ++i) {
      pc::outportb(kDacData, work[i]);
      // Each channel climbs by one a step toward its target, so after 64 steps every target value
      // up to 63 has been reached.
      if (work[i] < palette_state.fade_target[i]) ++work[i];
    }
  }
}

}  // namespace ndv
