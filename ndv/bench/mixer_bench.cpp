// The sound interrupt's work for one DMA block with all 8 voices playing, as a
// share of the 23 ms that block takes to play (512 bytes at 1,000,000 / 45 Hz).
// The counter percent_of_block is that share in percent (the goal: under 1).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "ndv/interface/mixer.h"
#include "ndv/interface/sound_blaster.h"
#include "ndv/interface/sound_system.h"
#include "platform/bench/bench_machine.h"
#include "platform/pc.h"

namespace {

constexpr double kBlockSeconds = 512 * 45e-6;

// A booted headless machine with the sound system running and 8 looping
// voices of a second of noise each.
void start_sound_with_eight_voices() {
  static std::vector<std::vector<uint8_t>> data;
  static std::vector<ndv::SampleRecord> samples;
  static bool started = false;
  if (!started) {
    pc::bench::boot_bench_machine();
    ndv::main_sound_init();
    if (!ndv::sound_init()) std::abort();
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

void report(benchmark::State& state) {
  state.counters["percent_of_block"] = benchmark::Counter(double(state.iterations()) * kBlockSeconds / 100.0,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Mixing alone: the accumulator from 8 voices and the half buffer from it.
void BM_MixOneBlockEightVoices(benchmark::State& state) {
  start_sound_with_eight_voices();
  for (auto _ : state) {
    ndv::mix_all_voices();
    ndv::fill_half_buffer();
    benchmark::DoNotOptimize(ndv::mixer.accumulator.data());
  }
  report(state);
}
BENCHMARK(BM_MixOneBlockEightVoices);

// The whole handler: mixing plus its port traffic (acknowledge, end of interrupt).
void BM_SoundInterruptEightVoices(benchmark::State& state) {
  start_sound_with_eight_voices();
  for (auto _ : state) ndv::sound_irq();
  report(state);
}
BENCHMARK(BM_SoundInterruptEightVoices);

}  // namespace
