// The window: SDL2 video, keyboard and audio.
//
// Both pictures keep their own square pixels: the 800x600 frame and the
// 640x350 text screen (80x25 cells of 8x14) are scaled by the largest whole
// factor the window allows (crisp), or shrunk smoothly when the window is
// smaller, and centred on black. Closing the window ends the program with exit
// code 0, as Ctrl-Break would end it under DOS; programs get no say, which is
// acceptable for games that save at their own moments.
#include "platform/frontend/sdl_frontend.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/bios/keyboard_internal.h"
#include "platform/cp437.h"
#include "platform/delay_internal.h"
#include "platform/frontend/frontends.h"
#include "platform/frontend/host_audio.h"
#include "platform/frontend/mono_shades.h"
#include "platform/frontend/quiet_stderr.h"
#include "platform/frontend/text_raster.h"
#include "platform/interrupts_internal.h"

namespace pc {
namespace {

using std::chrono::milliseconds;

constexpr auto kPresentEvery = std::chrono::microseconds(16'667);  // 60 a second at most
// When the program asks for a key it has drawn what the key did: the picture
// is shown at once (a test that finds none, at most once in this time, so a
// program that animates while it tests costs no more than drawing allows).
constexpr auto kKeyPresentGap = milliseconds(4);
constexpr auto kEventsEvery = milliseconds(2);
constexpr int kBlockingWaitMs = 10;
constexpr Uint32 kCursorBlinkMs = 267;  // the BIOS cursor's half period

std::string window_title(const std::string& program) {
  if (program == "ndv") return "Tundravale";
  if (program == "classic") return "Tundravale Classic";
  if (program == "caveforg") return "CaveForg";
  return program.empty() ? "Tundravale" : program;
}

KeyStroke special_key(SDL_Keycode code, bool* known) {
  *known = true;
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key_for_char(13);
    case SDLK_ESCAPE: return key_for_char(27);
    case SDLK_BACKSPACE: return key_for_char(8);
    case SDLK_TAB: return key_for_char(9);
    case SDLK_UP: return {scan::kUp, 0};
    case SDLK_DOWN: return {scan::kDown, 0};
    case SDLK_LEFT: return {scan::kLeft, 0};
    case SDLK_RIGHT: return {scan::kRight, 0};
    case SDLK_HOME: return {scan::kHome, 0};
    case SDLK_END: return {scan::kEnd, 0};
    case SDLK_PAGEUP: return {scan::kPgUp, 0};
    case SDLK_PAGEDOWN: return {scan::kPgDn, 0};
    case SDLK_INSERT: return {scan::kIns, 0};
    case SDLK_DELETE: return {scan::kDel, 0};
    default: break;
  }
  if (code >= SDLK_F1 && code <= SDLK_F10) return {uint8_t(scan::kF1 + (code - SDLK_F1)), 0};
  *known = false;
  return {};
}

// The keypad with Num Lock off is the cursor block, as on the PC (with it on,
// the digits come as text).
KeyStroke keypad_key(SDL_Keycode code, bool* known) {
  *known = true;
  switch (code) {
    case SDLK_KP_8: return {scan::kUp, 0};
    case SDLK_KP_2: return {scan::kDown, 0};
    case SDLK_KP_4: return {scan::kLeft, 0};
    case SDLK_KP_6: return {scan::kRight, 0};
    case SDLK_KP_7: return {scan::kHome, 0};
    case SDLK_KP_1: return {scan::kEnd, 0};
    case SDLK_KP_9: return {scan::kPgUp, 0};
    case SDLK_KP_3: return {scan::kPgDn, 0};
    case SDLK_KP_0: return {scan::kIns, 0};
    case SDLK_KP_PERIOD: return {scan::kDel, 0};
    default: break;
  }
  *known = false;
  return {};
}

void store(KeyStroke key) {
  // A full ring drops the key, as the BIOS does (it would beep).
  keyboard_store(key.scan, key.ascii);
}

// The video drivers SDL tries in turn may each print their own complaint (a
// missing XDG_RUNTIME_DIR, an unreachable X server); the refusal below already
// says all of it in one line, with SDL's reason.
bool init_video_quietly() {
  return with_quiet_stderr([] { return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0; });
}

}  // namespace

std::unique_ptr<SdlFrontend> SdlFrontend::open(const Config& config) {
  const char* program = config.program_name.empty() ? "ndv" : config.program_name.c_str();
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  bool driver_chosen = asked && *asked;
  // A terminal shows only the text screen: it is named for the programs that
  // need no more.
  auto refuse = [&](const char* why) {
    if (config.text_only)
      std::fprintf(stderr,
                   "%s: cannot open a window: %s. Play in a terminal with NDV_FRONTEND=terminal, "
                   "or run scripted with NDV_FRONTEND=headless.\n",
                   program, why);
    else
      std::fprintf(stderr,
                   "%s: cannot open a window: %s. Play where a display is, or run scripted with "
                   "NDV_FRONTEND=headless.\n",
                   program, why);
    return nullptr;
  };
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (!init_video_quietly()) {
    std::string why = std::string("no display (") + SDL_GetError() + ")";
    return refuse(why.c_str());
  }
  // Without a display SDL settles on a driver that draws nowhere.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver_chosen && driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy"))) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return refuse("no display");
  }

  std::unique_ptr<SdlFrontend> frontend(new SdlFrontend());
  frontend->open_ = true;
  frontend->mono_ = config.mono;
  frontend->window_ = SDL_CreateWindow(window_title(config.program_name).c_str(), SDL_WINDOWPOS_CENTERED,
                                       SDL_WINDOWPOS_CENTERED, kFrameWidth, kFrameHeight,
                                       SDL_WINDOW_RESIZABLE);
  if (frontend->window_) {
    frontend->renderer_ = SDL_CreateRenderer(frontend->window_, -1, SDL_RENDERER_ACCELERATED);
    if (!frontend->renderer_)
      frontend->renderer_ = SDL_CreateRenderer(frontend->window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (frontend->renderer_) {
    frontend->frame_texture_ = SDL_CreateTexture(frontend->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, kFrameWidth, kFrameHeight);
    frontend->text_texture_ = SDL_CreateTexture(frontend->renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                SDL_TEXTUREACCESS_STREAMING, kTextPixelWidth, kTextPixelHeight);
  }
  // Opaque pictures: a plain copy, no blending against what was there.
  for (SDL_Texture* texture : {frontend->frame_texture_, frontend->text_texture_})
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  if (!frontend->frame_texture_ || !frontend->text_texture_) {
    std::string why = std::string("the window could not be set up (") + SDL_GetError() + ")";
    frontend->release();
    return refuse(why.c_str());
  }
  frontend->frame_shown_.resize(size_t(kFrameWidth) * kFrameHeight);
  frontend->text_pixels_.resize(size_t(kTextPixelWidth) * kTextPixelHeight);
  frontend->text_drawn_.resize(size_t(kTextColumns) * kTextRows * 2);
  SDL_StartTextInput();
  open_host_audio();
  frontend->present();
  return frontend;
}

SdlFrontend::~SdlFrontend() { release(); }

void SdlFrontend::shutdown() { release(); }

void SdlFrontend::release() {
  if (!open_) return;
  open_ = false;
  close_host_audio();
  if (frame_texture_) SDL_DestroyTexture(frame_texture_);
  if (text_texture_) SDL_DestroyTexture(text_texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  frame_texture_ = text_texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlFrontend::window_size(int* width, int* height) const {
  *width = *height = 0;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, width, height);
}

void SdlFrontend::pump() {
  if (!open_) return;
  Clock::time_point now = Clock::now();
  if (now - last_events_ >= kEventsEvery) {
    last_events_ = now;
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
  }
  // Ending from inside an interrupt handler would tear the machine down under
  // the handler's feet; the next poll outside one ends it.
  if (quit_requested_ && !in_interrupt()) exit_program(0);
  // The picture a key test asked for waits for the end of a delay it would
  // make longer: the program's short delays are its tones, and the key's step
  // would end later by the whole picture's cost.
  Nanos delay_end = delay_end_ns();
  bool fits = delay_end == 0 || delay_end - machine_ns() >= present_cost_ns_;
  if (now - last_present_ >= kPresentEvery || (present_soon_ && fits && now - last_present_ >= kKeyPresentGap)) {
    last_present_ = now;
    present_soon_ = false;
    present_timed(now);
  }
}

void SdlFrontend::present_timed(Clock::time_point now) {
  uint64_t before = presents_.load();
  present();
  Clock::duration took = Clock::now() - now;
  if (presents_.load() != before) present_cost_ns_ = std::chrono::duration_cast<std::chrono::nanoseconds>(took).count();
  spin_.own_work(took);
}

void SdlFrontend::present_for_key(bool blocking) {
  Clock::time_point now = Clock::now();
  if (!blocking && now - last_present_ < kKeyPresentGap) {
    present_soon_ = true;
    return;
  }
  last_present_ = now;
  present_soon_ = false;
  present_timed(now);
}

void SdlFrontend::want_key(bool blocking) {
  if (!open_) return;
  SDL_Event event;
  while (SDL_PollEvent(&event)) handle(event);
  bool waiting = keyboard_count() == 0 && !quit_requested_;
  if (waiting) present_for_key(blocking);
  int wait_ms = 0;
  if (blocking) wait_ms = kBlockingWaitMs;
  else if (waiting && spin_.should_wait()) wait_ms = KeySpin::kWaitMs;
  if (waiting && wait_ms && SDL_WaitEventTimeout(&event, wait_ms)) {
    handle(event);
    while (SDL_PollEvent(&event)) handle(event);
  }
  last_events_ = Clock::now();
  if (!blocking) spin_.tested();
}

void SdlFrontend::handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      quit_requested_ = true;
      return;
    case SDL_WINDOWEVENT:
      dirty_ = true;
      return;
    case SDL_TEXTINPUT:
      // Alt+letter came as its key-down already. The right Alt is AltGr on
      // many layouts and types characters, so only the left one counts.
      if (!(SDL_GetModState() & KMOD_LALT)) store_text(event.text.text);
      return;
    case SDL_KEYDOWN: {
      SDL_Keycode code = event.key.keysym.sym;
      Uint16 mods = event.key.keysym.mod;
      bool letter = code >= SDLK_a && code <= SDLK_z;
      bool known = false;
      if (letter && (mods & KMOD_LALT)) {
        store(key_alt_letter(char('a' + (code - SDLK_a))));
      } else if (letter && (mods & KMOD_CTRL)) {
        KeyStroke plain = key_for_char(uint8_t('a' + (code - SDLK_a)));
        store(KeyStroke{plain.scan, uint8_t(code - SDLK_a + 1)});
      } else if (KeyStroke key = special_key(code, &known); known) {
        store(key);
      } else if (KeyStroke pad = keypad_key(code, &known); known && !(mods & KMOD_NUM)) {
        store(pad);
      }
      return;
    }
    default:
      return;
  }
}

void SdlFrontend::store_text(const char* utf8) {
  for (std::string_view text(utf8); !text.empty();) {
    Utf8Char c = utf8_first(text);
    if (c.state != Utf8Char::kOk) return;
    int ch = c.code_point < 0x80 ? c.code_point : cp437_from_unicode(uint32_t(c.code_point));
    if (ch > 0) store(key_for_char(uint8_t(ch)));
    text.remove_prefix(c.length);
  }
}

bool SdlFrontend::draw_text_screen() {
  TextRasterInput input;
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = text_colour(mono_ ? mono_shade(i) : i);
  input.cells = text_cells();
  input.palette = palette;
  input.cursor = text_cursor();
  input.cursor_lit = SDL_GetTicks() / kCursorBlinkMs % 2 == 0;
  bool all = !text_valid_ || std::memcmp(palette, palette_drawn_, sizeof palette) != 0;
  bool changed = all;
  // Only the cells that changed, and the cursor's old and new places.
  auto cursor_at = [](const TextCursor& c, bool lit, int column, int row) {
    return lit && c.visible && c.column == column && c.row == row;
  };
  for (int row = 1; row <= kTextRows; ++row) {
    for (int column = 1; column <= kTextColumns; ++column) {
      size_t i = size_t((row - 1) * kTextColumns + (column - 1)) * 2;
      bool redo = all || input.cells[i] != text_drawn_[i] || input.cells[i + 1] != text_drawn_[i + 1] ||
                  cursor_at(input.cursor, input.cursor_lit, column, row) !=
                      cursor_at(cursor_drawn_, cursor_lit_drawn_, column, row);
      if (!redo) continue;
      raster_text_cell(input, column, row, text_pixels_.data(), kTextPixelWidth);
      changed = true;
    }
  }
  std::memcpy(text_drawn_.data(), input.cells, text_drawn_.size());
  std::memcpy(palette_drawn_, palette, sizeof palette);
  cursor_drawn_ = input.cursor;
  cursor_lit_drawn_ = input.cursor_lit;
  text_valid_ = true;
  if (changed) SDL_UpdateTexture(text_texture_, nullptr, text_pixels_.data(), kTextPixelWidth * 4);
  return changed;
}

bool SdlFrontend::draw_frame() {
  text_valid_ = false;  // the text picture is stale once the mode has changed
  // A turn-based game leaves its picture alone most of the time: then the
  // colours, the upload and the present, the dear part, are skipped.
  bool changed = frame_changed(&frame_raw_);
  if (frame_valid_ && !changed) return false;
  render_frame(frame_shown_.data());
  frame_valid_ = true;
  SDL_UpdateTexture(frame_texture_, nullptr, frame_shown_.data(), kFrameWidth * 4);
  return true;
}

void SdlFrontend::present(std::vector<uint32_t>* readback) {
  if (!open_) return;
  SDL_Texture* texture;
  int width, height;
  if (video_mode() == VideoMode::kVesa800x600) {
    bool changed = draw_frame();
    if (!changed && !dirty_ && !readback) return;
    texture = frame_texture_;
    width = kFrameWidth;
    height = kFrameHeight;
  } else {
    frame_valid_ = false;
    bool changed = draw_text_screen();
    if (!changed && !dirty_ && !readback) return;
    texture = text_texture_;
    width = kTextPixelWidth;
    height = kTextPixelHeight;
  }
  dirty_ = false;

  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  double scale = std::min(double(out_w) / width, double(out_h) / height);
  if (scale >= 1) scale = double(int(scale));
  SDL_SetTextureScaleMode(texture, scale >= 1 ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  picture_.w = int(width * scale);
  picture_.h = int(height * scale);
  picture_.x = (out_w - picture_.w) / 2;
  picture_.y = (out_h - picture_.h) / 2;
  SDL_Rect dest{picture_.x, picture_.y, picture_.w, picture_.h};

  bool fills_window = picture_.x == 0 && picture_.y == 0 && picture_.w == out_w && picture_.h == out_h;
  if (!fills_window) {  // black bars around the picture
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  SDL_RenderCopy(renderer_, texture, nullptr, &dest);
  if (readback) {
    readback->assign(size_t(out_w) * size_t(out_h), 0);
    SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback->data(), out_w * 4);
  }
  SDL_RenderPresent(renderer_);
  presents_.fetch_add(1);
}

std::unique_ptr<Frontend> make_sdl_frontend(const Config& config) { return SdlFrontend::open(config); }

}  // namespace pc
