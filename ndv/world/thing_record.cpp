#include "ndv/world/thing_record.h"

#include "ndv/base/game_reset.h"
#include "ndv/base/record_bytes.h"

namespace ndv {

ThingList thing_list;
// The list is the map's: every map entered loads its own.
const GameStateReset reset_thing_list("thing_list", thing_list, StatePart::kScene);

namespace {

// Every field of the record at its offset, in file order; one list for both directions.
constexpr auto visit_fields = [](auto& io, auto& thing) {
  io.u8(0, thing.x);
  io.u8(1, thing.y);
  io.u8(2, thing.kind);
  io.i32(3, thing.count);
  io.i32(7, thing.id);
};

}  // namespace

Thing read_thing(std::span<const uint8_t, kThingBytes> bytes) {
  return record_bytes::read_record<Thing>(bytes, visit_fields);
}

void write_thing(const Thing& thing, std::span<uint8_t, kThingBytes> bytes) {
  record_bytes::write_record(thing, bytes, visit_fields);
}

}  // namespace ndv
