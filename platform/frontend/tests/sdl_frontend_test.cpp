// The window front end under SDL's offscreen driver (no display in CI): it
// starts, draws the text screen and the 800x600 frame into the window, and
// without a display it refuses in one line that names the other front ends.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <iterator>

#include "platform/bios/keyboard_internal.h"
#include "platform/bios/timer_internal.h"
#include "platform/console.h"
#include "platform/devices.h"
#include "platform/frontend/sdl_frontend.h"
#include "platform/frontend/text_raster.h"
#include "platform/interrupts_internal.h"
#include "platform/memory_internal.h"
#include "platform/ports_internal.h"
#include "platform/screen_font.h"
#include "platform/tests/test_machine.h"

namespace pc {
namespace {

class SdlWindow : public testing::MachineTest {
 protected:
  void Configure(Config& c) override {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);  // on purpose, so it counts as a display
    if (!std::getenv("SDL_AUDIODRIVER")) ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    c.frontend = FrontendKind::kSdl;
    c.program_name = "ndv";
  }
  SdlFrontend& window() { return dynamic_cast<SdlFrontend&>(frontend()); }

  // Draws and reads the window back.
  void Present() {
    window().present(&pixels_);
    window().window_size(&width_, &height_);
    ASSERT_EQ(pixels_.size(), size_t(width_) * size_t(height_));
  }
  uint32_t at(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

  std::vector<uint32_t> pixels_;
  int width_ = 0, height_ = 0;
};

TEST_F(SdlWindow, DrawsTheTextScreenWithTheScreenFontCentredInTheWindow) {
  for (int i = 0; i < kTextColumns * kTextRows; ++i) {
    poke8(addr::kColourText + uint32_t(i) * 2, ' ');
    poke8(addr::kColourText + uint32_t(i) * 2 + 1, 0x07);
  }
  poke8(addr::kColourText, 'A');
  poke8(addr::kColourText + 1, 0x1E);  // yellow on blue
  Regs r;
  r.ah = 0x01;
  r.ch = 0x50;  // no blinking cursor over the cell
  int86(0x10, r);
  ASSERT_FALSE(text_cursor().visible);
  ASSERT_NO_FATAL_FAILURE(Present());
  EXPECT_EQ(width_, kFrameWidth);
  EXPECT_EQ(height_, kFrameHeight);
  SdlFrontend::Rect picture = window().picture_rect();
  EXPECT_EQ(picture.w, kTextPixelWidth);  // 640x350 fits once into 800x600
  EXPECT_EQ(picture.h, kTextPixelHeight);
  EXPECT_EQ(picture.x, (kFrameWidth - kTextPixelWidth) / 2);
  EXPECT_EQ(picture.y, (kFrameHeight - kTextPixelHeight) / 2);
  EXPECT_EQ(at(0, 0), 0xFF000000u) << "black around the picture";

  const uint8_t* glyph = screen_font_glyph('A');
  for (int y = 0; y < kCellHeight; ++y) {
    for (int x = 0; x < kCellWidth; ++x) {
      int row = y - kGlyphTop;
      bool lit = row >= 0 && row < kGlyphHeight && (glyph[row] & (0x80 >> x));
      ASSERT_EQ(at(picture.x + x, picture.y + y), text_colour(lit ? 14 : 1)) << x << "," << y;
    }
  }
}

TEST_F(SdlWindow, DrawsTheGraphicsFrameThroughTheDac) {
  Regs r;
  r.ax = 0x4F02;
  r.bx = 0x103;
  int86(0x10, r);
  ASSERT_EQ(r.ax, 0x004F);
  ASSERT_EQ(video_mode(), VideoMode::kVesa800x600);
  outportb(0x3C8, 7);
  outportb(0x3C9, 63);
  outportb(0x3C9, 0);
  outportb(0x3C9, 21);
  poke8(addr::kGraphicsWindow + 801, 7);  // second row, second pixel
  ASSERT_NO_FATAL_FAILURE(Present());
  SdlFrontend::Rect picture = window().picture_rect();
  EXPECT_EQ(picture.x, 0);
  EXPECT_EQ(picture.w, kFrameWidth);
  EXPECT_EQ(at(1, 1), 0xFFFF0055u);
  EXPECT_EQ(at(0, 0), 0xFF000000u);
}

TEST_F(SdlWindow, KeyEventsBecomeBiosKeys) {
  auto key_down = [](SDL_Keycode code, Uint16 mods) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = code;
    e.key.keysym.mod = mods;
    SDL_PushEvent(&e);
  };
  auto text = [](const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    SDL_PushEvent(&e);
  };
  text("a\xc3\xa4");           // a, then ä as code page 437
  key_down(SDLK_RETURN, 0);
  key_down(SDLK_F10, 0);
  key_down(SDLK_x, KMOD_LALT);  // Alt-X
  key_down(SDLK_c, KMOD_LCTRL);
  key_down(SDLK_KP_8, 0);       // Num Lock off: Up
  key_down(SDLK_KP_8, KMOD_NUM);  // Num Lock on: the digit comes as text instead
  key_down(SDLK_PAGEDOWN, 0);
  key_down(SDLK_LSHIFT, 0);     // no key of its own
  window().want_key(false);
  const uint16_t expected[] = {0x1E61, 0x0084, 0x1C0D, 0x4400, 0x2D00, 0x2E03, 0x4800, 0x5100};
  ASSERT_EQ(keyboard_count(), int(std::size(expected)));
  for (uint16_t key : expected) EXPECT_EQ(keyboard_read().word(), key);
}

TEST_F(SdlWindow, SpinningOnTheKeyboardWaitsForEventsButTakesAKeyAtOnce) {
  for (int i = 0; i < 200; ++i) EXPECT_FALSE(dos_kbhit());
  EXPECT_GT(window().spin_waits(), 50u) << "the spin gave the processor away";
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, "k", sizeof e.text.text - 1);
  SDL_PushEvent(&e);
  EXPECT_TRUE(dos_kbhit()) << "the next test finds the key";
  EXPECT_EQ(dos_getch(), 'k');
}

// In real time the clock moves by itself; the reads must let the machine see it.
TEST_F(SdlWindow, SpinningOnTheTickCounterOrTheRetraceEnds) {
  auto spin_until = [](auto done) {
    for (uint64_t n = 0; n < 200'000'000; ++n)
      if (done()) return true;
    return false;
  };
  uint32_t start = bios_ticks();
  EXPECT_TRUE(spin_until([start] { return bios_ticks() - start >= 2; }));
  EXPECT_TRUE(spin_until([] { return !(inportb(0x3DA) & 8); }));
  EXPECT_TRUE(spin_until([] { return (inportb(0x3DA) & 8) != 0; }));
}

// A program of graphics is pointed to a display and the headless front end (a
// terminal cannot show it, and a virtual display is seen by nobody), a text
// program to the terminal too.
TEST(SdlRefusal, WithoutADisplayItSaysSoInOneLineAndNamesTheWaysThatWork) {
  struct Case {
    const char* program;
    bool text_only;
    const char* line;
  };
  for (const Case& c : {Case{"ndv", false, "^ndv: cannot open a window: no display[^\n]*Play where a display is, "
                                            "or run scripted with NDV_FRONTEND=headless\\.\n$"},
                        Case{"classic", true, "^classic: cannot open a window: no display[^\n]*"
                                              "NDV_FRONTEND=terminal[^\n]*NDV_FRONTEND=headless[^\n]*\n$"}}) {
    EXPECT_EXIT(
        {
          ::unsetenv("SDL_VIDEODRIVER");
          ::unsetenv("WAYLAND_DISPLAY");
          ::setenv("DISPLAY", "", 1);
          Config config;
          config.frontend = FrontendKind::kSdl;
          config.program_name = c.program;
          config.text_only = c.text_only;
          std::exit(make_frontend(config) ? 1 : 2);
        },
        ::testing::ExitedWithCode(2), c.line);
  }
}

}  // namespace
}  // namespace pc
