// Speed of the graphics layer on the virtual PC: the map view put on the
// screen, a full-screen fill, a line of text and an 800x600 picture read.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "ndv/bench/bench_machine.h"
#include "ndv/interface/font_text.h"
#include "ndv/interface/graphics_mode.h"
#include "ndv/interface/map_view.h"
#include "ndv/interface/pcx.h"
#include "ndv/interface/screen_buffers.h"
#include "ndv/interface/vesa.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

// The headless machine of the benchmarks (booted here when no other benchmark
// did it first) with the game's graphics files in a folder of its own, in
// graphics mode, and an 800x600 picture of busy content as GFX\BENCH.PIC.
void prepare_graphics() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVGFX");
  fs::path game = NDV_GAME_DIR;
  for (const char* f : {"NDV.FNT", "NDV.SPR", "NDV2.SPR", "pcxform.dat"}) fs::copy_file(game / f, here / f);
  fs::copy(game / "GFX", here / "GFX", fs::copy_options::recursive);
  ndv::picture_folder.pic_dir = "GFX";
  ndv::initgr();
  for (int y = 0; y < ndv::kScreenHeight; ++y)
    for (int x = 0; x < ndv::kScreenWidth; x += 1 + (x * 7 + y) % 5) ndv::put_pixel(x, y, (x / 3 + y / 2) % 224);
  if (!ndv::save_pcx("BENCH.PCX")) std::abort();
  std::string pcx;
  {
    int h = pc::dos_open("BENCH.PCX", pc::kOpenRead | pc::kOpenBinary);
    pcx.resize(size_t(pc::dos_filelength(h)));
    pc::dos_read(h, pcx.data(), unsigned(pcx.size()));
    pc::dos_close(h);
  }
  int h = pc::dos_creat("GFX\\BENCH.PIC");
  pc::dos_write(h, "PIC", 3);
  pc::dos_write(h, pcx.data(), unsigned(pcx.size()));
  pc::dos_close(h);
  for (uint32_t i = 0; i < ndv::kViewBytes; ++i) ndv::map_view_state.map_view_buffer[i] = uint8_t(i * 31 / 7);
}

void BM_BlitMapView(benchmark::State& state) {
  prepare_graphics();
  for (auto _ : state) ndv::blit_map_view();
}
BENCHMARK(BM_BlitMapView)->Unit(benchmark::kMicrosecond);

void BM_FillRectFullScreen(benchmark::State& state) {
  prepare_graphics();
  int colour = 0;
  for (auto _ : state) ndv::fill_rect(0, 0, 799, 599, ++colour & 0xFF);
}
BENCHMARK(BM_FillRectFullScreen)->Unit(benchmark::kMicrosecond);

void BM_OutText60Characters(benchmark::State& state) {
  prepare_graphics();
  const char* line = "You follow the tracks of a reindeer herd along the frozen.";
  std::string sixty = std::string(line) + "..";
  for (auto _ : state) ndv::out_text(20, 300, sixty.c_str(), ndv::kTextUiOutlined);
  state.SetLabel(std::to_string(sixty.size()) + " characters, outlined");
}
BENCHMARK(BM_OutText60Characters)->Unit(benchmark::kMicrosecond);

void BM_LoadPcx800x600(benchmark::State& state) {
  prepare_graphics();
  for (auto _ : state)
    if (!ndv::load_pcx("BENCH.PCX", 0, 0)) state.SkipWithError("the picture was refused");
}
BENCHMARK(BM_LoadPcx800x600)->Unit(benchmark::kMicrosecond);

}  // namespace
