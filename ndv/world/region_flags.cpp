#include "ndv/world/region_flags.h"

#include "ndv/base/player.h"
#include "ndv/base/record_bytes.h"

namespace ndv {

Region_flags region_flags{};

namespace {

// An end is a day the game writes: the day counter (at most
// kLargestBodyValue once loaded) and a season ahead of it.
constexpr record_bytes::Range kEndDay{0, kLargestBodyValue + 60};

// Every field of the record at its offset, in file order, each number with the
// range a load holds it to (bound_region_flags); one list for reading, writing
// and bounding.
constexpr auto visit_fields = [](auto& io, auto& flags) {
  io.u8(0, flags.epidemic);
  io.i32(1, flags.epidemic_end, kEndDay);
  io.u8(5, flags.game_scarcity);
  io.i32(6, flags.scarcity_end, kEndDay);
  io.u8(10, flags.villain_count);
};

}  // namespace

Region_flags read_region_flags(std::span<const uint8_t, kRegionFlagBytes> bytes) {
  return record_bytes::read_record<Region_flags>(bytes, visit_fields);
}

void write_region_flags(const Region_flags& flags, std::span<uint8_t, kRegionFlagBytes> bytes) {
  record_bytes::write_record(flags, bytes, visit_fields);
}

void bound_region_flags(Region_flags& flags) { record_bytes::bound_record(flags, visit_fields); }

}  // namespace ndv
