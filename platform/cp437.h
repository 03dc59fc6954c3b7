// Code page 437, the character set of the text screen and the games' texts.
#pragma once
#include <cstdint>
#include <string>

namespace pc {

// The UTF-8 form of a code page 437 byte (0 shows as a blank, control codes as
// their graphic characters).
const char* cp437_to_utf8(uint8_t ch);
// The code page 437 byte of a Unicode code point, or -1 when it has none.
int cp437_from_unicode(uint32_t code_point);
std::string cp437_string_to_utf8(const std::string& text);

}  // namespace pc
