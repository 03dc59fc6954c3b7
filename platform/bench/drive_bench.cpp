// What a file costs as a folder grows: making a file under a new name (and
// closing it) in a folder of 400 and of 6,400 files, as a character's folder
// grows with every area seen. The goal: the same cost at both sizes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/bench/bench_machine.h"

namespace {

namespace fs = std::filesystem;

void BM_CreateAFileUnderANewName(benchmark::State& state) {
  pc::bench::boot_bench_machine();
  const int files = int(state.range(0));
  const std::string folder = "NDVFILES" + std::to_string(::getpid() % 100000);
  const fs::path here = fs::path(pc::dos_drive_root()) / folder;
  fs::remove_all(here);
  fs::create_directories(here);
  for (int i = 0; i < files; ++i) std::ofstream(here / ("Map" + std::to_string(i) + ".nfo")) << "x";
  const std::string prefix = "\\" + folder + "\\NEW";
  int n = 0;
  for (auto _ : state) {
    const std::string name = prefix + std::to_string(n++) + ".MAP";
    int handle = pc::dos_creat(name.c_str());
    if (handle < 0) std::abort();
    pc::dos_close(handle);
    state.PauseTiming();
    pc::dos_unlink(name.c_str());
    state.ResumeTiming();
  }
  state.counters["folder_reads"] = double(pc::dos_folder_reads());
  fs::remove_all(here);
}
BENCHMARK(BM_CreateAFileUnderANewName)->Arg(400)->Arg(6400)->Unit(benchmark::kMicrosecond);

}  // namespace
