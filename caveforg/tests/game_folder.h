// The game folder a test of caveforg starts from: the files caveforg needs
// there, copied as the build places them.
#pragma once
#include <filesystem>

namespace caveforg::testing {

inline void copy_what_caveforg_needs(const std::filesystem::path& drive) {
  for (const char* name : {"NDV.CNF", "RNDADV.DTA", "NDVRUMORS", "ADVENTS.NDV", "PKUNZIP.EXE"})
    std::filesystem::copy_file(std::filesystem::path(NDV_CLASSIC_DIR) / name, drive / name,
                               std::filesystem::copy_options::overwrite_existing);
}

}  // namespace caveforg::testing
