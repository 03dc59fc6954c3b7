// Placeholder until the font is generated from data/.
#include "platform/screen_font.h"
namespace pc {
const uint8_t* screen_font_glyph(uint8_t) {
  static const uint8_t kBox[kGlyphHeight] = {0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF};
  return kBox;
}
}  // namespace pc
