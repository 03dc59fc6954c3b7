// The sound interrupt's work for one DMA block with all 8 voices playing, as a
// share of the 23 ms that block takes to play (512 bytes at 1,000,000 / 45 Hz).
// The label percent_of_block is that share in percent (the goal: under 1).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_blaster.h"
#include "platform/bench/bench_machine.h"
#include "platform/pc.h"

namespace {

constexpr double kBlockSeconds = 512 * 45e-6;

// A booted headless machine with the card's driver running and 8 looping
// voices of a second of noise each. Only the driver: the game's sound banks
// are not needed, and a bank missing from the folder an earlier benchmark
// left current would be told in a note, which may wait for a key.
void start_sound_with_eight_voices() {
  static std::vector<std::vector<uint8_t>> data;
  static std::vector<ndv::SampleRecord> samples;
  static bool started = false;
  if (!started) {
    pc::bench::boot_bench_machine();
    ndv::main_sound_init();
    if (!ndv::start_sound_driver()) std::abort();
    ndv::set_mix_volume(ndv::mixer.master_volume);
    started = true;
  }
  if (samples.empty()) {
    std::srand(7);
    for (int v = 0; v < ndv::kVoices; ++v) {
      data.emplace_back(22050 + 37 * v);
      for (uint8_t& b : data.back()) b = uint8_t(std::rand());
    }
    for (auto& d : data) samples.push_back(ndv::SampleRecord{d.data(), uint32_t(d.size())});
  }
  for (int v = 0; v < ndv::kVoices; ++v) ndv::clear_voice(v);
  for (int v = 0; v < ndv::kVoices; ++v) ndv::start_voice(&samples[v], v, 255, true);
}

// The share of a block's playing time that one pass took, in percent, as the
// line's label (a counter would print a small figure as "8.1m").
void report(benchmark::State& state, std::chrono::steady_clock::duration took) {
  if (state.iterations() == 0) return;
  double seconds_per_pass = std::chrono::duration<double>(took).count() / double(state.iterations());
  char label[64];
  std::snprintf(label, sizeof label, "percent_of_block=%.4f%%", 100.0 * seconds_per_pass / kBlockSeconds);
  state.SetLabel(label);
}

// Mixing alone: the accumulator from 8 voices and the half buffer from it.
void BM_MixOneBlockEightVoices(benchmark::State& state) {
  start_sound_with_eight_voices();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ndv::mix_all_voices();
    ndv::fill_half_buffer();
    benchmark::DoNotOptimize(ndv::mixer.accumulator.data());
  }
  report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_MixOneBlockEightVoices);

// The whole handler: mixing plus its port traffic (acknowledge, end of interrupt).
void BM_SoundInterruptEightVoices(benchmark::State& state) {
  start_sound_with_eight_voices();
  auto start = std::chrono::steady_clock::now();
  for (auto _ : state) ndv::sound_irq();
  report(state, std::chrono::steady_clock::now() - start);
}
BENCHMARK(BM_SoundInterruptEightVoices);

}  // namespace
