// Speed of showing the text screen: all 2,000 cells through the screen font,
// the terminal's full ANSI redraw, and a whole window present (text screen and
// 800x600 frame) through SDL's offscreen driver with its software renderer.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/bench/bench_machine.h"
#include "platform/frontend/sdl_frontend.h"
#include "platform/frontend/terminal_screen.h"
#include "platform/frontend/text_raster.h"
#include "platform/interrupts_internal.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"

namespace {

// A screen where every cell differs from its neighbours, so nothing is cheap.
std::vector<uint8_t> busy_cells() {
  std::vector<uint8_t> cells(size_t(pc::kTextColumns) * pc::kTextRows * 2);
  for (size_t i = 0; i < cells.size(); i += 2) {
    cells[i] = uint8_t(i / 2 * 7 + 32);
    cells[i + 1] = uint8_t(i / 2 * 13);
  }
  return cells;
}

void BM_TextScreenThroughTheFont(benchmark::State& state) {
  std::vector<uint8_t> cells = busy_cells();
  uint32_t palette[16];
  for (int i = 0; i < 16; ++i) palette[i] = 0xFF000000u | uint32_t(i * 0x111111);
  std::vector<uint32_t> pixels(size_t(pc::kTextPixelWidth) * pc::kTextPixelHeight);
  pc::TextRasterInput input;
  input.cells = cells.data();
  input.palette = palette;
  input.cursor = pc::TextCursor{40, 12, true};
  input.cursor_lit = true;
  for (auto _ : state) {
    pc::raster_text_screen(input, pixels.data(), pc::kTextPixelWidth);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_TextScreenThroughTheFont);

void BM_TerminalFullRedraw(benchmark::State& state) {
  std::vector<uint8_t> cells = busy_cells();
  for (auto _ : state) {
    std::string out = pc::terminal_update(nullptr, cells.data(), false);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(BM_TerminalFullRedraw);

// A window of its own on a headless machine, so the machine's clock stays
// virtual for the other benchmarks in this program.
pc::SdlFrontend* sdl_window() {
  static std::unique_ptr<pc::SdlFrontend> window;
  if (window) return window.get();
  pc::bench::boot_bench_machine();
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  ::setenv("SDL_AUDIODRIVER", "none", 0);
  pc::Config c;
  c.program_name = "platform_bench";
  window = pc::SdlFrontend::open(c);
  if (!window) std::abort();
  return window.get();
}

void set_mode(uint16_t ax, uint16_t bx) {
  pc::Regs r;
  r.ax = ax;
  r.bx = bx;
  pc::int86(0x10, r);
}

void BM_WindowPresentTextScreen(benchmark::State& state) {
  pc::SdlFrontend* w = sdl_window();
  set_mode(0x0003, 0);
  std::vector<uint8_t> cells = busy_cells();
  uint8_t* text = pc::linear(pc::addr::kColourText);
  int frame = 0;
  for (auto _ : state) {
    // Every cell changes each time: the worst case of the present.
    for (size_t i = 0; i < cells.size(); i += 2) text[i] = uint8_t(cells[i] + frame);
    ++frame;
    w->present();
  }
}
BENCHMARK(BM_WindowPresentTextScreen)->Unit(benchmark::kMicrosecond);

void BM_WindowPresentFrame(benchmark::State& state) {
  pc::SdlFrontend* w = sdl_window();
  set_mode(0x4F02, 0x103);
  uint8_t* window = pc::linear(pc::addr::kGraphicsWindow);
  uint8_t colour = 0;
  for (auto _ : state) {
    window[0] = ++colour;  // a changed picture: an unchanged one is not presented again
    w->present();
  }
  set_mode(0x0003, 0);
}
BENCHMARK(BM_WindowPresentFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
