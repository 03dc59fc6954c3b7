// How long a whole random world takes to make: 400 sheets written with their
// index, the start sheet and the scenario, from the built allmap.dat. Also
// reports the fewest villages and caves over the worlds it made and how many
// worlds lacked either. Each world goes into an empty folder, as a new
// character's does.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ndv/base/random.h"
#include "ndv/bench/bench_machine.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/world_generator.h"

namespace {

namespace fs = std::filesystem;

// A folder of the benchmarks' machine with the country map and the scenario.
void boot_with_game_files() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  fs::path here = ndv_bench::enter_bench_folder("NDVWLD");
  fs::create_directories(here / "HERO");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "allmap.dat", here / "allmap.dat");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "RNDCAMP.0", here / "RNDCAMP.0");
  ndv::current_character.char_dir = "HERO";
  ndv::world_generation.directory = "HERO";
}

void BM_GenerateWorld(benchmark::State& state) {
  boot_with_game_files();
  unsigned seed = 1;
  int fewest_villages = 1 << 30, fewest_caves = 1 << 30, worlds = 0, poor_worlds = 0;
  const fs::path folder = fs::path(pc::config().drive_c) / "HERO";
  for (auto _ : state) {
    // Into an empty folder, as for a new character.
    state.PauseTiming();
    fs::remove_all(folder);
    fs::create_directories(folder);
    state.ResumeTiming();
    ndv::seed_random(seed++ * 7919);
    if (!ndv::generate_world()) state.SkipWithError("no allmap.dat");
    fewest_villages = std::min(fewest_villages, ndv::world_generation.village_count);
    fewest_caves = std::min(fewest_caves, ndv::world_generation.cave_count);
    ++worlds;
    if (ndv::world_generation.cave_count == 0 || ndv::world_generation.village_count == 0) ++poor_worlds;
  }
  state.counters["fewest_villages"] = fewest_villages;
  state.counters["fewest_caves"] = fewest_caves;
  state.counters["worlds"] = worlds;
  state.counters["without_village_or_cave"] = poor_worlds;
}
BENCHMARK(BM_GenerateWorld)->Unit(benchmark::kMillisecond)->MinTime(10.0);

}  // namespace
