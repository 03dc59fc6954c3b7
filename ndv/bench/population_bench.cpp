// How long the population generator takes to write a new world's creature
// file: 1000 records, 485 of them generated with names, kits and clothing, and
// the copy DEFAULT.CRS.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ndv/creatures/population.h"
#include "ndv/interface/random.h"
#include "ndv/items/object_catalogue.h"
#include "ndv/items/object_database.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

// The benchmarks' machine (booted here when no other benchmark did it first),
// in a folder of its own with the files the generator reads and a catalogue.
void prepare() {
  static bool ready = false;
  if (ready) return;
  ready = true;
  if (!pc::booted()) {
    pc::Config c;
    c.frontend = pc::FrontendKind::kHeadless;
    c.drive_c = fs::temp_directory_path().string();
    c.program_name = "ndv_bench";
    if (!pc::boot(c)) std::abort();
  }
  std::string folder = "NDVPOP" + std::to_string(::getpid() % 100000);
  static fs::path here = fs::path(pc::dos_drive_root()) / folder;
  fs::remove_all(here);
  fs::create_directories(here / "HERO");
  std::atexit([] {
    std::error_code ignored;
    fs::remove_all(here, ignored);
  });
  for (const char* f : {"COMMON.cul", "eastm.dat", "eastf.dat"})
    fs::copy_file(fs::path(NDV_GAME_DIR) / f, here / f);
  if (pc::dos_chdir(("\\" + folder).c_str()) != 0) std::abort();
  ndv::seed_random(5);
  if (ndv::create_catalogue("HERO") != 0 || ndv::load_templates("HERO") != 0) std::abort();
}

void BM_CreateCreatureFile(benchmark::State& state) {
  prepare();
  unsigned seed = 1;
  for (auto _ : state) {
    ndv::seed_random(seed++ * 104729);
    if (ndv::create_creature_file("HERO") != 0) state.SkipWithError("no creature file");
  }
}
BENCHMARK(BM_CreateCreatureFile)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
