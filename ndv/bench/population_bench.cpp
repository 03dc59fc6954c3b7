// How long the population generator takes to write a new world's creature
// file: 1000 records, 485 of them generated with names, kits and clothing, and
// the copy DEFAULT.CRS.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ndv/base/random.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/creatures/population.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/bench/bench_machine.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmarks' machine with the files the generator reads and a
// catalogue.
void prepare_population() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVPOP");
  fs::create_directories(here / "HERO");
  for (const char* f : {"COMMON.cul", "eastm.dat", "eastf.dat"})
    fs::copy_file(fs::path(NDV_GAME_DIR) / f, here / f);
  ndv::seed_random(5);
  if (ndv::create_catalogue("HERO") != 0 || ndv::load_templates("HERO") != 0) std::abort();
}

void BM_CreateCreatureFile(benchmark::State& state) {
  prepare_population();
  unsigned seed = 1;
  for (auto _ : state) {
    ndv::seed_random(seed++ * 104729);
    if (ndv::create_creature_file("HERO") != 0) state.SkipWithError("no creature file");
  }
}
BENCHMARK(BM_CreateCreatureFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
