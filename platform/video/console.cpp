// Console output: what a program writes to its standard output handle lands at
// the cursor in the current text colours, as the DOS console device puts it
// on the screen.
#include "platform/console.h"

#include <mutex>
#include <string>

#include "platform/machine_internal.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"
#include "platform/video/vesa_teletype.h"

namespace pc {
namespace {


// The console device expands tabs; the BIOS teletype below it would show them
// as a glyph.
void write_text(const char* bytes, size_t count) {
  int attribute = text_attribute();
  for (size_t i = 0; i < count; ++i) {
    if (bytes[i] != kTab) {
      text_teletype(uint8_t(bytes[i]), attribute);
      continue;
    }
    do {
      text_teletype(' ', attribute);
    } while ((text_cursor_column() - 1) % kTabStop && text_cursor_column() < kTextColumns);
  }
}

}  // namespace

void console_write(std::string_view text) {
  const char* bytes = text.data();
  size_t count = text.size();
  if (count == 0) return;
  std::lock_guard lock(bus_mutex());
  if (video_mode() == VideoMode::kText80x25) {
    write_text(bytes, count);
    return;
  }
  uint8_t attribute = text_attribute();
  vesa_teletype_write(reinterpret_cast<const uint8_t*>(bytes), count, attribute & 0x0F, attribute >> 4);
}

}  // namespace pc
