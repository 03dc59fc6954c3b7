// The benchmark program's main: the call tables filled as the game fills them
// before its first key, then the benchmarks asked for on the command line.
#include <benchmark/benchmark.h>

#include "ndv/shell/call_tables.h"

int main(int argc, char** argv) {
  ndv::hand_in_call_tables();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
