// Little-endian fields of the game's fixed-size records: every record is read
// and written field by field at its offset, never by laying a struct over bytes.
#pragma once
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

// The two directions of one field list: a record's fields are visited in file
// order, each with its offset, by a reader (image to fields) or a writer
// (fields to image), so that one list serves both.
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

template <class Record, size_t Bytes, class VisitFields>
void write_record(const Record& record, std::span<uint8_t, Bytes> bytes, VisitFields visit_fields) {
  FieldWriter writer{bytes.data()};
  visit_fields(writer, record);
}

}  // namespace ndv::record_bytes
