// How long a whole random world takes to make: 400 sheets written with their
// index, the start sheet and the scenario, from the built allmap.dat. Also
// reports the fewest villages and caves over the worlds it made.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "ndv/interface/random.h"
#include "ndv/shell/character_files.h"
#include "ndv/world/world_generator.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;

void boot_with_game_files() {
  if (pc::booted()) return;
  const fs::path drive = fs::temp_directory_path() / ("ndv-bench-" + std::to_string(::getpid()));
  fs::remove_all(drive);
  fs::create_directories(drive / "HERO");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "allmap.dat", drive / "allmap.dat");
  fs::copy_file(fs::path(NDV_GAME_DIR) / "RNDCAMP.0", drive / "RNDCAMP.0");
  pc::Config c;
  c.frontend = pc::FrontendKind::kHeadless;
  c.drive_c = drive.string();
  c.program_name = "ndv_bench";
  if (!pc::boot(c)) std::abort();
  ndv::char_dir = "HERO";
  ndv::world_generation.directory = "HERO";
}

void BM_GenerateWorld(benchmark::State& state) {
  boot_with_game_files();
  unsigned seed = 1;
  int fewest_villages = 1 << 30, fewest_caves = 1 << 30;
  for (auto _ : state) {
    ndv::seed_random(seed++ * 7919);
    if (!ndv::generate_world()) state.SkipWithError("no allmap.dat");
    fewest_villages = std::min(fewest_villages, ndv::world_generation.village_count);
    fewest_caves = std::min(fewest_caves, ndv::world_generation.cave_count);
  }
  state.counters["fewest_villages"] = fewest_villages;
  state.counters["fewest_caves"] = fewest_caves;
}
BENCHMARK(BM_GenerateWorld)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
