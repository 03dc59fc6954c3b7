// How long a whole random adventure takes: unpacking the archive, the village,
// the locations and all 18 levels, headless, in a drive of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "caveforg/adventure_creator.h"
#include "platform/bench/bench_machine.h"
#include "platform/pc.h"

namespace {

namespace fs = std::filesystem;

void BM_WholeAdventure(benchmark::State& state) {
  const fs::path drive = fs::temp_directory_path() / ("caveforg-bench-" + std::to_string(::getpid()));
  fs::remove_all(drive);
  fs::create_directories(drive);
  for (const char* name : {"NDV.CNF", "RNDADV.DTA", "NDVRUMORS", "ADVENTS.NDV", "PKUNZIP.EXE"})
    fs::copy_file(fs::path(NDV_CLASSIC_DIR) / name, drive / name);
  pc::Config c;
  c.frontend = pc::FrontendKind::kHeadless;
  c.drive_c = drive.string();
  c.program_name = "caveforg_bench";
  if (!pc::boot(c)) std::abort();
  for (auto _ : state) {
    if (caveforg::create_random_adventure() != 0) std::abort();
    pc::dos_chdir("C:\\");
  }
  pc::power_off();
  fs::remove_all(drive);
}
BENCHMARK(BM_WholeAdventure)->Unit(benchmark::kMillisecond);

}  // namespace
