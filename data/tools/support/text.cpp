/*
 * Converts UTF-8 to code page 437 for ASCII and the two-byte letters ä, ö, Ä and Ö; on any other
 * input it returns false, leaving out with the text converted so far.
 */
#include "data/tools/support/datatool.h"

namespace datatool {

bool utf8_to_cp437(std::string_view utf8, std::string* out) {
  out->clear();
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      *out += char(c);
      continue;
    }
    if (c != 0xC3 || i + 1 >= utf8.size()) return false;
    switch (static_cast<unsigned char>(utf8[++i])) {
      case 0xA4: *out += char(0x84); break;  // ä
      case 0xB6: *out += char(0x94); break;  // ö
      case 0x84: *out += char(0x8E); break;  // Ä
      case 0x96: *out += char(0x99); break;  // Ö
      default: return false;
    }
  }
  return true;
}

}  // namespace datatool
