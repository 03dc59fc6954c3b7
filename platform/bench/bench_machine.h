// The headless machine that every benchmark in this program shares, booted by
// whichever benchmark runs first.
#pragma once
#include <cstdlib>
#include <filesystem>

#include "platform/machine.h"

namespace pc::bench {

inline void boot_bench_machine() {
  if (pc::booted()) return;
  pc::Config c;
  c.frontend = pc::FrontendKind::kHeadless;
  c.drive_c = std::filesystem::temp_directory_path().string();
  c.program_name = "platform_bench";
  if (!pc::boot(c)) std::abort();
}

}  // namespace pc::bench
