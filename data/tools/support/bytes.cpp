// Little-endian fields, appended or put at their offsets.
#include <cstring>

#include "data/tools/support/datatool.h"

namespace datatool {

// Appends one byte at the end, so it is the only field writer that does not go through a put_
// method and reach().
Bytes& Bytes::u8(uint8_t value) {
  bytes_.push_back(char(value));
  return *this;
}

// Appending is putting at the current end: put_u16 grows the bytes by two and writes the low byte
// first.
Bytes& Bytes::u16(uint16_t value) {
  put_u16(bytes_.size(), value);
  return *this;
}

Bytes& Bytes::u32(uint32_t value) {
  put_u32(bytes_.size(), value);
  return *this;
}

// The float's bits are copied unchanged into an integer and written as u32, so the four bytes are
// its IEEE bits, lowest first.
Bytes& Bytes::f32(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return u32(bits);
}

Bytes& Bytes::raw(std::string_view bytes) {
  bytes_.append(bytes);
  return *this;
}

Bytes& Bytes::raw(std::span<const uint8_t> bytes) {
  bytes_.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return *this;
}

Bytes& Bytes::zeros(size_t count) {
  bytes_.append(count, '\0');
  return *this;
}

// For example, "AB" at width 4 gives A B 0 0. "ABCD" at width 4 fails when terminated but fits
// with no zero when not.
bool Bytes::text(std::string_view text, size_t width, bool terminated) {
  if (text.size() > width || (terminated && text.size() == width)) return false;
  bytes_.append(text);
  bytes_.append(width - text.size(), '\0');
  return true;
}

// Only grows the bytes, never shrinks them; the bytes between the old end and `end` become zeros.
void Bytes::reach(size_t end) {
  if (bytes_.size() < end) bytes_.resize(end, '\0');
}

void Bytes::put_u8(size_t offset, uint8_t value) {
  reach(offset + 1);
  bytes_[offset] = char(value);
}

void Bytes::put_u16(size_t offset, uint16_t value) {
  reach(offset + 2);
  bytes_[offset] = char(value);
  bytes_[offset + 1] = char(value >> 8);
}

// Byte i takes bits 8i..8i+7, so 0x11223344 is stored as 44 33 22 11.
void Bytes::put_u32(size_t offset, uint32_t value) {
  reach(offset + 4);
  for (int i = 0; i < 4; ++i) bytes_[offset + i] = char(value >> (8 * i));
}

}  // namespace datatool
