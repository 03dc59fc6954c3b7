#include "ndv/world/thing_record.h"

#include "ndv/base/record_bytes.h"
#include "platform/pc.h"

namespace ndv {

ThingList thing_list;
// The list is the map's: every map entered loads its own.
const pc::RunStateReset reset_thing_list("thing_list", thing_list, pc::StatePart::kScene);

namespace {

// A thing's count and number (a count, an object's or a creature's number,
// a day) are held where a sum of one with the day counter still fits.
constexpr record_bytes::Range kThingNumber{-1000000000, 1000000000};

// Every field of the record at its offset, in file order, each number with
// the range a read holds it to; one list for both directions.
constexpr auto visit_fields = [](auto& io, auto& thing) {
  io.u8(0, thing.x);
  io.u8(1, thing.y);
  io.u8(2, thing.kind);
  io.i32(3, thing.count, kThingNumber);
  io.i32(7, thing.id, kThingNumber);
};

}  // namespace

Thing read_thing(std::span<const uint8_t, kThingBytes> bytes) {
  Thing thing = record_bytes::read_record<Thing>(bytes, visit_fields);
  record_bytes::bound_record(thing, visit_fields);
  return thing;
}

void write_thing(const Thing& thing, std::span<uint8_t, kThingBytes> bytes) {
  record_bytes::write_record(thing, bytes, visit_fields);
}

}  // namespace ndv
