// Speed of the graphics path: a whole 800x600 frame drawn through the bank
// window the way the game draws it, the frame turned into ARGB for a window,
// and a run of 1,000 frames.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/bench/bench_machine.h"
#include "platform/machine_internal.h"
#include "platform/pc.h"
#include "platform/video.h"

namespace {

constexpr uint32_t kBankBytes = 0x10000;
constexpr uint32_t kFrameBytes = uint32_t(pc::kFrameWidth) * pc::kFrameHeight;

// A headless machine (booted once, kept for the other benchmarks) in mode 103h.
void prepare() {
  pc::bench::boot_bench_machine();
  pc::real_mode_interrupt(0x10, {.ax = 0x4F02, .bx = 0x103});
}

// Window A then B to the bank, through DPMI's real-mode interrupt as the game
// does it.
void select_both_windows(uint32_t bank) {
  for (uint16_t window = 0; window < 2; ++window)  // a 64 KiB card: one unit a bank
    pc::real_mode_interrupt(0x10, {.ax = 0x4F05, .bx = window, .dx = uint16_t(bank)});
}

void fill_frame(uint8_t colour) {
  uint8_t* window = pc::linear(pc::addr::kGraphicsWindow);
  for (uint32_t bank = 0; bank * kBankBytes < kFrameBytes; ++bank) {
    select_both_windows(bank);
    uint32_t bytes = std::min(kBankBytes, kFrameBytes - bank * kBankBytes);
    std::memset(window, colour, bytes);
  }
}

void BM_BankWindowFill(benchmark::State& state) {
  prepare();
  uint8_t colour = 0;
  for (auto _ : state) fill_frame(++colour);
  state.SetBytesProcessed(int64_t(state.iterations()) * kFrameBytes);
}
BENCHMARK(BM_BankWindowFill)->Unit(benchmark::kMicrosecond);

void BM_RenderFrame(benchmark::State& state) {
  prepare();
  fill_frame(7);
  std::vector<uint32_t> argb(kFrameBytes);
  for (auto _ : state) {
    pc::render_frame(argb.data());
    benchmark::DoNotOptimize(argb.data());
  }
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMicrosecond);

void BM_ThousandFrames(benchmark::State& state) {
  prepare();
  for (auto _ : state)
    for (int frame = 0; frame < 1000; ++frame) fill_frame(uint8_t(frame));
}
BENCHMARK(BM_ThousandFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
