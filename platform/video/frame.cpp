// What the front ends show: the 800x600 frame through the DAC, the text
// screen's cells and cursor, and the 16 text colours.
#include <array>
#include <cstring>
#include <mutex>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"
#include "platform/video/vesa_window.h"
#include "platform/video/vga_dac.h"

namespace pc {
namespace {

// The colours of the colour adapter's text attributes, 0xFFRRGGBB.
constexpr std::array<uint32_t, 16> kTextColours = {
    0xFF000000, 0xFF0000AA, 0xFF00AA00, 0xFF00AAAA,  // black, blue, green, cyan
    0xFFAA0000, 0xFFAA00AA, 0xFFAA5500, 0xFFAAAAAA,  // red, magenta, brown, light grey
    0xFF555555, 0xFF5555FF, 0xFF55FF55, 0xFF55FFFF,  // dark grey, light blue, light green, light cyan
    0xFFFF5555, 0xFFFF55FF, 0xFFFFFF55, 0xFFFFFFFF,  // light red, light magenta, yellow, white
};

}  // namespace

void render_frame(uint32_t* argb) {
  uint32_t table[256];
  std::lock_guard lock(bus_mutex());
  dac_argb_table(table);
  const uint8_t* pixel = vesa_vram();
  const uint8_t* end = pixel + kVisibleBytes;
  // Four pixels a step: the loop is the whole cost of a frame.
  for (; pixel != end; pixel += 4, argb += 4) {
    argb[0] = table[pixel[0]];
    argb[1] = table[pixel[1]];
    argb[2] = table[pixel[2]];
    argb[3] = table[pixel[3]];
  }
}

bool frame_changed(std::vector<uint8_t>* seen) {
  uint32_t table[256];
  std::lock_guard lock(bus_mutex());
  dac_argb_table(table);
  const uint8_t* pixels = vesa_vram();
  const size_t table_bytes = sizeof table;
  if (seen->size() == kVisibleBytes + table_bytes && std::memcmp(seen->data(), pixels, kVisibleBytes) == 0 &&
      std::memcmp(seen->data() + kVisibleBytes, table, table_bytes) == 0)
    return false;
  seen->resize(kVisibleBytes + table_bytes);
  std::memcpy(seen->data(), pixels, kVisibleBytes);
  std::memcpy(seen->data() + kVisibleBytes, table, table_bytes);
  return true;
}

uint32_t text_colour(int index) { return kTextColours[size_t(index) & 0x0F]; }

const uint8_t* text_cells() { return linear(text_base()); }

TextCursor text_cursor() {
  TextCursor c;
  c.column = text_cursor_column();
  c.row = text_cursor_row();
  c.visible = video_mode() == VideoMode::kText80x25 && text_cursor_visible();
  return c;
}

}  // namespace pc
