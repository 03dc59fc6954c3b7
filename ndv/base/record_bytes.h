// Little-endian fields of the game's fixed-size records: every record is read
// and written field by field at its offset, never by laying a struct over bytes.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

namespace ndv::record_bytes {

inline uint8_t get_u8(const uint8_t* record, size_t offset) { return record[offset]; }
inline void put_u8(uint8_t* record, size_t offset, uint8_t value) { record[offset] = value; }

inline int16_t get_i16(const uint8_t* record, size_t offset) {
  return int16_t(uint16_t(record[offset] | (record[offset + 1] << 8)));
}
inline void put_i16(uint8_t* record, size_t offset, int16_t value) {
  uint16_t bits = uint16_t(value);
  record[offset] = uint8_t(bits);
  record[offset + 1] = uint8_t(bits >> 8);
}

inline int32_t get_i32(const uint8_t* record, size_t offset) {
  uint32_t bits = uint32_t(record[offset]) | uint32_t(record[offset + 1]) << 8 |
                  uint32_t(record[offset + 2]) << 16 | uint32_t(record[offset + 3]) << 24;
  return int32_t(bits);
}
inline void put_i32(uint8_t* record, size_t offset, int32_t value) {
  uint32_t bits = uint32_t(value);
  for (int i = 0; i < 4; ++i) record[offset + i] = uint8_t(bits >> (8 * i));
}

// IEEE single precision, stored as its bit pattern.
inline float get_f32(const uint8_t* record, size_t offset) {
  uint32_t bits = uint32_t(get_i32(record, offset));
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}
inline void put_f32(uint8_t* record, size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  put_i32(record, offset, int32_t(bits));
}

// Raw bytes (text fields keep every byte, also those after the terminating zero).
inline void get_bytes(const uint8_t* record, size_t offset, void* field, size_t width) {
  std::memcpy(field, record + offset, width);
}
inline void put_bytes(uint8_t* record, size_t offset, const void* field, size_t width) {
  std::memcpy(record + offset, field, width);
}

// Copies a text into a zero-terminated field of `width` bytes, cut to width - 1
// characters; the rest of the field is zero.
inline void set_text(char* field, size_t width, const char* text) {
  size_t length = std::strlen(text);
  if (length > width - 1) length = width - 1;
  std::memset(field, 0, width);
  std::memcpy(field, text, length);
}

// The range a number of a loaded record is held to: what the game's sums
// reckon with. A field listed with its range is read and written exactly as
// the file holds it; bound_record brings it into its range once it is loaded.
struct Range {
  double low, high;
};

// The two directions of one field list: a record's fields are visited in file
// order, each with its offset, by a reader (image to fields) or a writer
// (fields to image), so that one list serves both. A number's range is the
// bounder's (FieldBounder) and changes nothing here.
struct FieldReader {
  const uint8_t* image;
  void u8(size_t offset, uint8_t& field) { field = get_u8(image, offset); }
  void i16(size_t offset, int16_t& field) { field = get_i16(image, offset); }
  void i32(size_t offset, int32_t& field) { field = get_i32(image, offset); }
  void f32(size_t offset, float& field) { field = get_f32(image, offset); }
  template <class T, size_t N>
  void raw(size_t offset, T (&field)[N]) { get_bytes(image, offset, field, sizeof field); }
  template <size_t N>
  void i32s(size_t offset, int32_t (&field)[N]) {
    for (size_t i = 0; i < N; ++i) field[i] = get_i32(image, offset + 4 * i);
  }
  template <class Field>
  void i16(size_t offset, Field& field, Range) { i16(offset, field); }
  template <class Field>
  void i32(size_t offset, Field& field, Range) { i32(offset, field); }
  template <class Field>
  void f32(size_t offset, Field& field, Range) { f32(offset, field); }
  template <class Field>
  void i32s(size_t offset, Field& field, Range) { i32s(offset, field); }
};

struct FieldWriter {
  uint8_t* image;
  void u8(size_t offset, uint8_t field) { put_u8(image, offset, field); }
  void i16(size_t offset, int16_t field) { put_i16(image, offset, field); }
  void i32(size_t offset, int32_t field) { put_i32(image, offset, field); }
  void f32(size_t offset, float field) { put_f32(image, offset, field); }
  template <class T, size_t N>
  void raw(size_t offset, const T (&field)[N]) { put_bytes(image, offset, field, sizeof field); }
  template <size_t N>
  void i32s(size_t offset, const int32_t (&field)[N]) {
    for (size_t i = 0; i < N; ++i) put_i32(image, offset + 4 * i, field[i]);
  }
  void i16(size_t offset, int16_t field, Range) { i16(offset, field); }
  void i32(size_t offset, int32_t field, Range) { i32(offset, field); }
  void f32(size_t offset, float field, Range) { f32(offset, field); }
  template <size_t N>
  void i32s(size_t offset, const int32_t (&field)[N], Range) { i32s(offset, field); }
};

// The third visitor of a field list: every number listed with its range is
// brought into it (a float that is no number, or infinite, counts as 0
// first); every other field stays as it is.
struct FieldBounder {
  template <class Field>
  void u8(size_t, Field&) {}
  template <class Field>
  void i16(size_t, Field&) {}
  template <class Field>
  void i32(size_t, Field&) {}
  template <class Field>
  void f32(size_t, Field&) {}
  template <class Field>
  void raw(size_t, Field&) {}
  template <class Field>
  void i32s(size_t, Field&) {}
  void i16(size_t, int16_t& field, Range range) { field = int16_t(std::clamp(double(field), range.low, range.high)); }
  void i32(size_t, int32_t& field, Range range) { field = int32_t(std::clamp(double(field), range.low, range.high)); }
  void f32(size_t, float& field, Range range) {
    field = float(std::clamp(std::isfinite(field) ? double(field) : 0.0, range.low, range.high));
  }
  template <size_t N>
  void i32s(size_t offset, int32_t (&field)[N], Range range) {
    for (int32_t& value : field) i32(offset, value, range);
  }
};

// A whole record through its one field list: `visit_fields(io, record)` visits
// every field with a FieldReader (image to record) or a FieldWriter (record to
// image). Fields the list does not name start as the record's defaults.
template <class Record, size_t Bytes, class VisitFields>
Record read_record(std::span<const uint8_t, Bytes> bytes, VisitFields visit_fields) {
  Record record{};
  FieldReader reader{bytes.data()};
  visit_fields(reader, record);
  return record;
}

// Brings every number of a loaded record that its field list gives a range
// into that range.
template <class Record, class VisitFields>
void bound_record(Record& record, VisitFields visit_fields) {
  FieldBounder bounder;
  visit_fields(bounder, record);
}

template <class Record, size_t Bytes, class VisitFields>
void write_record(const Record& record, std::span<uint8_t, Bytes> bytes, VisitFields visit_fields) {
  FieldWriter writer{bytes.data()};
  visit_fields(writer, record);
}

}  // namespace ndv::record_bytes
