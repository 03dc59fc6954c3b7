// Code page 437, the character set of the text screen and the games' texts.
#pragma once
#include <cstdint>
#include <cstddef>
#include <string>
#include <string_view>

namespace pc {

// The UTF-8 form of a code page 437 byte (0 shows as a blank, control codes as
// their graphic characters).
const char* cp437_to_utf8(uint8_t ch);
// The code page 437 byte of a Unicode code point, or -1 when it has none.
int cp437_from_unicode(uint32_t code_point);
std::string cp437_string_to_utf8(const std::string& text);

// The first UTF-8 character of `bytes`: its code point and length when it is
// whole; `kBroken` (skip `length` bytes) for a byte that cannot start or go on
// a character, an overlong form or a surrogate; `kIncomplete` when `bytes` ends
// inside the character. Host text (file names, key scripts, typed keys) comes
// in UTF-8 and is turned into code page 437 through this one reader.
struct Utf8Char {
  enum State { kOk, kBroken, kIncomplete };
  State state = kOk;
  int32_t code_point = -1;
  size_t length = 1;
};
Utf8Char utf8_first(std::string_view bytes);

}  // namespace pc
