// Byte helpers for the classic record files: little-endian integers and the
// length-prefixed texts (a text of up to N characters takes N + 1 bytes: a
// length byte, then the characters; bytes past the length are not read).
// Platform-free, so the data tools build the same records.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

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

}  // namespace classic
