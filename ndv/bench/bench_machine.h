// The benchmarks' headless machine, booted once by whichever benchmark runs
// first, and a folder of its own for each benchmark below the drive's root,
// removed when the program ends.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/bench/bench_machine.h"
#include "platform/pc.h"

namespace ndv_bench {

// Boots the machine when needed, makes the folder PREFIX + process id (empty)
// and makes it the current DOS folder; returns its host path.
inline std::filesystem::path enter_bench_folder(const std::string& prefix) {
  namespace fs = std::filesystem;
  pc::bench::boot_bench_machine();
  std::string folder = prefix + std::to_string(::getpid() % 100000);
  static fs::path* paths[8] = {};
  static int count = 0;
  fs::path here = fs::path(pc::dos_drive_root()) / folder;
  fs::remove_all(here);
  fs::create_directories(here);
  if (count < 8) {
    paths[count++] = new fs::path(here);
    if (count == 1)
      std::atexit([] {
        std::error_code ignored;
        for (int i = 0; i < count; ++i) fs::remove_all(*paths[i], ignored);
      });
  }
  if (pc::dos_chdir(("\\" + folder).c_str()) != 0) std::abort();
  return here;
}

}  // namespace ndv_bench
