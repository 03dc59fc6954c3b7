// Placeholder until the video devices land.
#include <cstring>

#include "platform/cp437.h"
#include "platform/devices.h"
#include "platform/memory.h"
#include "platform/video.h"

namespace pc {
void install_video(const Config&) {}
void remove_video() {}
VideoMode video_mode() { return VideoMode::kText80x25; }
void render_frame(uint32_t* argb) { std::memset(argb, 0, kFrameWidth * kFrameHeight * 4); }
uint32_t text_colour(int) { return 0xFF000000; }
const uint8_t* text_cells() { return linear(addr::kColourText); }
TextCursor text_cursor() { return {}; }
bool write_snapshot(const std::string&, const std::string&) { return false; }
const char* cp437_to_utf8(uint8_t) { return "?"; }
int cp437_from_unicode(uint32_t c) { return c < 128 ? int(c) : -1; }
std::string cp437_string_to_utf8(const std::string& t) { return t; }
}  // namespace pc
#include "platform/console.h"
namespace pc {
void console_write(const char*, size_t) {}
}  // namespace pc
