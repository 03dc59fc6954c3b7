#include "ndv/items/object_record.h"

#include "ndv/base/record_bytes.h"

namespace ndv {

namespace rb = record_bytes;
namespace off = object_offset;

ObjectRecord read_object_record(std::span<const uint8_t, kObjectRecordBytes> bytes) {
  const uint8_t* b = bytes.data();
  ObjectRecord r{};
  r.object_class = rb::get_u8(b, off::object_class);
  r.type = rb::get_u8(b, off::type);
  rb::get_bytes(b, off::name, r.name, sizeof r.name);
  rb::get_bytes(b, off::second_text, r.second_text, sizeof r.second_text);
  r.days = rb::get_u8(b, off::days);
  r.glyph = rb::get_u8(b, off::glyph);
  r.value = rb::get_f32(b, off::value);
  rb::get_bytes(b, off::class_bytes, r.class_bytes, sizeof r.class_bytes);
  r.flags = rb::get_u8(b, off::flags);
  r.extra = rb::get_i16(b, off::extra);
  rb::get_bytes(b, off::cover, r.cover, sizeof r.cover);
  r.quality = rb::get_u8(b, off::quality);
  r.weight = rb::get_f32(b, off::weight);
  r.full_weight = rb::get_f32(b, off::full_weight);
  return r;
}

void write_object_record(const ObjectRecord& r, std::span<uint8_t, kObjectRecordBytes> bytes) {
  uint8_t* b = bytes.data();
  rb::put_u8(b, off::object_class, r.object_class);
  rb::put_u8(b, off::type, r.type);
  rb::put_bytes(b, off::name, r.name, sizeof r.name);
  rb::put_bytes(b, off::second_text, r.second_text, sizeof r.second_text);
  rb::put_u8(b, off::days, r.days);
  rb::put_u8(b, off::glyph, r.glyph);
  rb::put_f32(b, off::value, r.value);
  rb::put_bytes(b, off::class_bytes, r.class_bytes, sizeof r.class_bytes);
  rb::put_u8(b, off::flags, r.flags);
  rb::put_i16(b, off::extra, r.extra);
  rb::put_bytes(b, off::cover, r.cover, sizeof r.cover);
  rb::put_u8(b, off::quality, r.quality);
  rb::put_f32(b, off::weight, r.weight);
  rb::put_f32(b, off::full_weight, r.full_weight);
}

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
