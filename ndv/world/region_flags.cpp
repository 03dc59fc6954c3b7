#include "ndv/world/region_flags.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

Region_flags region_flags{};

Region_flags read_region_flags(std::span<const uint8_t, kRegionFlagBytes> bytes) {
  using namespace record_bytes;
  Region_flags flags{};
  flags.epidemic = get_u8(bytes.data(), 0);
  flags.epidemic_end = get_i32(bytes.data(), 1);
  flags.game_scarcity = get_u8(bytes.data(), 5);
  flags.scarcity_end = get_i32(bytes.data(), 6);
  flags.villain_count = get_u8(bytes.data(), 10);
  return flags;
}

void write_region_flags(const Region_flags& flags, std::span<uint8_t, kRegionFlagBytes> bytes) {
  using namespace record_bytes;
  put_u8(bytes.data(), 0, flags.epidemic);
  put_i32(bytes.data(), 1, flags.epidemic_end);
  put_u8(bytes.data(), 5, flags.game_scarcity);
  put_i32(bytes.data(), 6, flags.scarcity_end);
  put_u8(bytes.data(), 10, flags.villain_count);
}

}  // namespace ndv
