#include "ndv/items/object_record.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

namespace rb = record_bytes;
namespace off = object_offset;

namespace {

// What an object's numbers are held to once read: no thing weighs more than a
// thousand pounds (a creature's size is a byte; no sled or boat comes near),
// so that a pack row's count of it still weighs within an int; no thing is
// worth more than a million coins.
constexpr rb::Range kWeight{0, 1000}, kValue{0, 1000000};

// Every field of the record at its offset, in file order, each number with the
// range a read holds it to (bound_object_record); one list for reading,
// writing and bounding. The extra number is two bytes, too narrow for any sum
// of the game to overflow.
constexpr auto visit_fields = [](auto& io, auto& r) {
  io.u8(off::object_class, r.object_class);
  io.u8(off::type, r.type);
  io.raw(off::name, r.name);
  io.raw(off::second_text, r.second_text);
  io.u8(off::days, r.days);
  io.u8(off::glyph, r.glyph);
  io.f32(off::value, r.value, kValue);
  io.raw(off::class_bytes, r.class_bytes);
  io.u8(off::flags, r.flags);
  io.i16(off::extra, r.extra);
  io.raw(off::cover, r.cover);
  io.u8(off::quality, r.quality);
  io.f32(off::weight, r.weight, kWeight);
  io.f32(off::full_weight, r.full_weight, kWeight);
};

}  // namespace

ObjectRecord read_object_record(std::span<const uint8_t, kObjectRecordBytes> bytes) {
  return rb::read_record<ObjectRecord>(bytes, visit_fields);
}

void write_object_record(const ObjectRecord& record, std::span<uint8_t, kObjectRecordBytes> bytes) {
  rb::write_record(record, bytes, visit_fields);
}

void bound_object_record(ObjectRecord& record) { rb::bound_record(record, visit_fields); }

ObjectRecord cleared_object_record(uint8_t object_class, uint8_t glyph) {
  ObjectRecord r{};
  record_bytes::set_text(r.name, sizeof r.name, "*unmatchablestring*");
  record_bytes::set_text(r.second_text, sizeof r.second_text, "tuntematon");
  r.quality = 5;
  r.object_class = object_class;
  r.glyph = glyph;
  return r;
}

}  // namespace ndv
