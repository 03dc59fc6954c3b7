// The built-in code page 437 font that draws the text screen in a window:
// 256 glyphs of 8 x 10 pixels, made at build time from the game's font source.
#pragma once
#include <cstdint>

namespace pc {

constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 10;
// Ten rows of glyph `ch`, bit 7 the leftmost pixel.
const uint8_t* screen_font_glyph(uint8_t ch);

}  // namespace pc
