// Console text over the graphics screen. Programs print a few lines there when
// something goes wrong with the graphics set-up; they must stay readable.
#include "platform/video/vesa_teletype.h"

#include <cstring>

#include "platform/machine_internal.h"
#include "platform/screen_font.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"
#include "platform/video/vesa_window.h"

namespace pc {
namespace {

// A text row spans kGlyphHeight whole scan lines of kFrameWidth one-byte pixels, so row r starts r
// * kTextRowBytes into video memory.
constexpr size_t kTextRowBytes = size_t(kFrameWidth) * kGlyphHeight;

// Cursor kept between writes and moved only here; a mode set clears it through
// vesa_teletype_reset.
int g_column = 0;  // counted from 0
int g_row = 0;

// Bit 7 of each glyph byte is the leftmost pixel; clear bits are painted in `background`, so the
// whole cell is overwritten.
void draw_glyph(uint8_t* vram, uint8_t ch, uint8_t colour, uint8_t background) {
  const uint8_t* glyph = screen_font_glyph(ch);
  uint8_t* origin = vram + size_t(g_row) * kTextRowBytes + size_t(g_column) * kGlyphWidth;
  for (int y = 0; y < kGlyphHeight; ++y) {
    uint8_t* pixel = origin + size_t(y) * kFrameWidth;
    for (int x = 0; x < kGlyphWidth; ++x) pixel[x] = (glyph[y] & (0x80 >> x)) ? colour : background;
  }
}

// At the last cell of the last row the cursor stays put, so the next character overdraws it; only
// LF scrolls.
void advance() {
  if (g_column < kGraphicsTextColumns - 1) {
    ++g_column;
  } else if (g_row < kGraphicsTextRows - 1) {
    g_column = 0;
    ++g_row;
  }
}

// The source and destination overlap, hence memmove; the freed bottom text row is filled with
// `background`.
void scroll_up(uint8_t* vram, uint8_t background) {
  const size_t visible = size_t(kFrameWidth) * kFrameHeight;
  std::memmove(vram, vram + kTextRowBytes, visible - kTextRowBytes);
  std::memset(vram + visible - kTextRowBytes, background, kTextRowBytes);
}

}  // namespace

void vesa_teletype_reset() {
  g_column = 0;
  g_row = 0;
}

void vesa_teletype_write(const uint8_t* bytes, size_t count, uint8_t colour, uint8_t background) {
  if (count == 0) return;
  std::lock_guard lock(bus_mutex());
  // Stores the window's pending writes first, so glyphs land on top of what the program drew.
  uint8_t* vram = vesa_vram();
  for (size_t i = 0; i < count; ++i) {
    switch (uint8_t ch = bytes[i]) {
      case kBel:
        break;
      case kBs:
        if (g_column > 0) --g_column;
        break;
      case kCr:
        g_column = 0;
        break;
      case kLf:
        if (g_row < kGraphicsTextRows - 1) ++g_row;
        else scroll_up(vram, background);
        break;
      // Spaces up to the next multiple of 8, stopping at the last column: from column 5 it draws
      // 5, 6 and 7 and stops at 8.
      case kTab:
        do {
          draw_glyph(vram, ' ', colour, background);
          advance();
        } while (g_column % kTabStop && g_column < kGraphicsTextColumns - 1);
        break;
      default:
        draw_glyph(vram, ch, colour, background);
        advance();
    }
  }
  // Copies the drawn text back into the window at A0000h, so the program reads it there too.
  vesa_reload_window();
}

}  // namespace pc
