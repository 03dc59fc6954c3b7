// Byte helpers for the classic record files: little-endian integers and the
// length-prefixed texts (a text of up to N characters takes N + 1 bytes: a
// length byte, then the characters; bytes past the length are not read).
// Platform-free, so the data tools build the same records.
//
// Each record lists its fields once, in file order with their offsets, in a
// static `fields(io, record)` template; a FieldReader fills the fields from a
// record image and a FieldWriter stores them, so one list serves both ways.
// A record that keeps a `raw` image carries the bytes no field names: they are
// read with it and written back from it before the fields go on top.
#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

namespace classic {

inline uint16_t get_u16(const uint8_t* b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }
inline int16_t get_i16(const uint8_t* b, size_t at) { return int16_t(get_u16(b, at)); }
inline int32_t get_i32(const uint8_t* b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}
inline void put_u16(uint8_t* b, size_t at, uint16_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
inline void put_i32(uint8_t* b, size_t at, int32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(uint32_t(v) >> (8 * i));
}

// A text of up to `max_chars` characters at `at`; a length byte above the
// maximum is read as the maximum, so a damaged record never reads past its field.
inline std::string get_text(const uint8_t* b, size_t at, size_t max_chars) {
  size_t n = b[at];
  if (n > max_chars) n = max_chars;
  return std::string(reinterpret_cast<const char*>(b + at + 1), n);
}
// Stores at most `max_chars` characters; the bytes after them keep what they held.
inline void put_text(uint8_t* b, size_t at, size_t max_chars, const std::string& text) {
  size_t n = text.size() < max_chars ? text.size() : max_chars;
  b[at] = uint8_t(n);
  for (size_t i = 0; i < n; ++i) b[at + 1 + i] = uint8_t(text[i]);
}

// The range a number of a loaded record is held to: what the game's sums
// reckon with. A field listed with its range is read and written exactly as
// the file holds it; bound_record brings it into its range once it is loaded.
struct Range {
  int64_t low, high;
};

// Image to fields. The array forms read the elements `first`.. onwards from
// `at`, for the records whose lists count from 1 (element 0 is not stored).
struct FieldReader {
  const uint8_t* image;
  void u8(size_t at, uint8_t& field) { field = image[at]; }
  void u16(size_t at, uint16_t& field) { field = get_u16(image, at); }
  void i16(size_t at, int16_t& field) { field = get_i16(image, at); }
  void i32(size_t at, int32_t& field) { field = get_i32(image, at); }
  void i32(size_t at, int32_t& field, Range) { i32(at, field); }
  void text(size_t at, size_t max_chars, std::string& field) { field = get_text(image, at, max_chars); }
  template <size_t N>
  void u8s(size_t at, std::array<uint8_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) field[i] = image[at + i - first];
  }
  template <size_t N>
  void u16s(size_t at, std::array<uint16_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) field[i] = get_u16(image, at + 2 * (i - first));
  }
  template <size_t N>
  void i16s(size_t at, std::array<int16_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) field[i] = get_i16(image, at + 2 * (i - first));
  }
};

// Fields to image.
struct FieldWriter {
  uint8_t* image;
  void u8(size_t at, uint8_t field) { image[at] = field; }
  void u16(size_t at, uint16_t field) { put_u16(image, at, field); }
  void i16(size_t at, int16_t field) { put_u16(image, at, uint16_t(field)); }
  void i32(size_t at, int32_t field) { put_i32(image, at, field); }
  void i32(size_t at, int32_t field, Range) { i32(at, field); }
  void text(size_t at, size_t max_chars, const std::string& field) { put_text(image, at, max_chars, field); }
  template <size_t N>
  void u8s(size_t at, const std::array<uint8_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) image[at + i - first] = field[i];
  }
  template <size_t N>
  void u16s(size_t at, const std::array<uint16_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) put_u16(image, at + 2 * (i - first), field[i]);
  }
  template <size_t N>
  void i16s(size_t at, const std::array<int16_t, N>& field, size_t first = 0) {
    for (size_t i = first; i < N; ++i) put_u16(image, at + 2 * (i - first), uint16_t(field[i]));
  }
};

// The third visitor of a field list: every number listed with its range is
// brought into it; every other field stays as it is.
struct FieldBounder {
  template <class... Field>
  void u8(size_t, Field&...) {}
  template <class... Field>
  void u16(size_t, Field&...) {}
  template <class... Field>
  void i16(size_t, Field&...) {}
  void i32(size_t, int32_t&) {}
  void i32(size_t, int32_t& field, Range range) { field = int32_t(std::clamp<int64_t>(field, range.low, range.high)); }
  template <class Field>
  void text(size_t, size_t, Field&) {}
  template <class Field>
  void u8s(size_t, Field&, size_t = 0) {}
  template <class Field>
  void u16s(size_t, Field&, size_t = 0) {}
  template <class Field>
  void i16s(size_t, Field&, size_t = 0) {}
};

template <class Record>
concept KeepsRawImage = requires(Record record) { record.raw; };

// A whole record from its image, and back.
template <class Record>
Record read_record(const uint8_t* image) {
  Record record;
  if constexpr (KeepsRawImage<Record>) std::memcpy(record.raw.data(), image, record.raw.size());
  FieldReader io{image};
  Record::fields(io, record);
  return record;
}
// Brings every number of a loaded record that its field list gives a range
// into that range.
template <class Record>
void bound_record(Record& record) {
  FieldBounder io;
  Record::fields(io, record);
}
template <class Record>
void write_record(const Record& record, uint8_t* image) {
  if constexpr (KeepsRawImage<Record>) std::memcpy(image, record.raw.data(), record.raw.size());
  FieldWriter io{image};
  Record::fields(io, record);
}

}  // namespace classic
