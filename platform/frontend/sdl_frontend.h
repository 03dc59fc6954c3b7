// The window front end: an SDL2 window showing the 800x600 frame through the
// DAC or the text screen in the screen font, SDL keys as BIOS keys, SDL audio.
// Declared here so tests can draw a frame and read it back.
#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/frontend/key_spin.h"
#include "platform/machine_internal.h"
#include "platform/video.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace pc {

class SdlFrontend : public Frontend {
 public:
  // Opens the window; nullptr with a one-line reason on stderr when there is no
  // display (an offscreen or dummy driver that SDL fell back to counts as none
  // unless SDL_VIDEODRIVER asked for it).
  static std::unique_ptr<SdlFrontend> open(const Config& config);
  ~SdlFrontend() override;

  bool realtime() const override { return true; }
  void pump() override;
  void want_key(bool blocking) override;
  void shutdown() override;
  // The window shows the screen as it is when an outside program takes over.
  void suspend(bool) override { present(); }

  // Draws the screen as it is now and shows it. With `readback`, the window's
  // pixels (0xFFRRGGBB) as drawn, window-sized, for tests.
  void present(std::vector<uint32_t>* readback = nullptr);
  struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
  };
  // Where the picture lands in the window: aspect kept, centred, a whole
  // multiple of its size when the window is large enough.
  Rect picture_rect() const { return picture_; }
  void window_size(int* width, int* height) const;
  // How often a key test waited for an event because the program was spinning
  // on the keyboard.
  uint64_t spin_waits() const { return spin_.waits(); }
  // How many pictures the window has shown (any thread may ask), for timing
  // a key's way to the screen.
  uint64_t presents() const { return presents_.load(); }

 private:
  using Clock = std::chrono::steady_clock;
  SdlFrontend() = default;
  void handle(const SDL_Event& event);
  void store_text(const char* utf8);
  bool draw_text_screen();  // false when nothing changed
  bool draw_frame();        // false when the picture is as last shown
  void present_for_key(bool blocking);
  // Presents and notes what it cost (`now`: when the present began).
  void present_timed(Clock::time_point now);
  void release();

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* frame_texture_ = nullptr;  // 800 x 600
  SDL_Texture* text_texture_ = nullptr;   // 640 x 350
  std::vector<uint8_t> frame_raw_;        // colour indices and DAC as last rendered
  std::vector<uint32_t> frame_shown_;     // the frame as last uploaded
  bool frame_valid_ = false;
  std::vector<uint32_t> text_pixels_;
  std::vector<uint8_t> text_drawn_;       // cells as they are in text_pixels_
  uint32_t palette_drawn_[16] = {};
  TextCursor cursor_drawn_;
  bool cursor_lit_drawn_ = false;
  bool text_valid_ = false;
  bool dirty_ = true;                     // the window needs drawing again
  Rect picture_;
  bool mono_ = false;                     // the monochrome adapter shows greys
  bool quit_requested_ = false;
  bool open_ = false;
  Clock::time_point last_events_{};
  Clock::time_point last_present_{};
  bool present_soon_ = false;             // a key test found none before the gap was over
  Nanos present_cost_ns_ = 0;             // how long the last picture took to show
  KeySpin spin_;
  std::atomic<uint64_t> presents_{0};
};

}  // namespace pc
