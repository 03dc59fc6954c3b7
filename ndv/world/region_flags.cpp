#include "ndv/world/region_flags.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

Region_flags region_flags{};

namespace {

// Every field of the record at its offset, in file order; one list for both directions.
template <class Io, class Record>
void visit_fields(Io& io, Record& flags) {
  io.u8(0, flags.epidemic);
  io.i32(1, flags.epidemic_end);
  io.u8(5, flags.game_scarcity);
  io.i32(6, flags.scarcity_end);
  io.u8(10, flags.villain_count);
}

}  // namespace

Region_flags read_region_flags(std::span<const uint8_t, kRegionFlagBytes> bytes) {
  Region_flags flags{};
  record_bytes::FieldReader reader{bytes.data()};
  visit_fields(reader, flags);
  return flags;
}

void write_region_flags(const Region_flags& flags, std::span<uint8_t, kRegionFlagBytes> bytes) {
  record_bytes::FieldWriter writer{bytes.data()};
  visit_fields(writer, flags);
}

}  // namespace ndv
