// The headless machine that every benchmark of a program shares, booted by
// whichever benchmark runs first. Like the tests' fixture, it gives benchmarks
// the machine's own calls besides platform/pc.h (drive C:'s host folder, the
// configuration).
#pragma once
#include <cstdlib>
#include <filesystem>

#include "platform/dos/dos_internal.h"
#include "platform/machine_internal.h"
#include "platform/pc.h"

namespace pc::bench {

inline void boot_bench_machine() {
  if (pc::booted()) return;
  pc::Config c;
  c.frontend = pc::FrontendKind::kHeadless;
  c.drive_c = std::filesystem::temp_directory_path().string();
  c.program_name = "platform_bench";
  c.endless_key_tests = true;  // a benchmark's loop may test for keys for ever
  if (!pc::boot(c)) std::abort();
}

}  // namespace pc::bench
