// Building the video card at boot and switching its modes.
#include "platform/video/video_card.h"

#include "platform/devices.h"
#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/video.h"
#include "platform/video/text_screen.h"
#include "platform/video/vesa_teletype.h"
#include "platform/video/vesa_window.h"
#include "platform/video/vga_dac.h"
#include "platform/video/vga_status.h"
#include "platform/video/video_bios.h"

namespace pc {
namespace {


VideoMode g_mode = VideoMode::kText80x25;

}  // namespace

void install_video(const Config& config) {
  std::lock_guard lock(bus_mutex());
  install_vga_dac();
  install_vga_status();
  vesa_reset(config.vesa_granularity_kb);
  text_screen_reset(config.mono);
  set_text_mode(config.mono ? 0x07 : 0x03, false);
  install_video_bios();
}

void remove_video() {
  std::lock_guard lock(bus_mutex());
  remove_vga_dac();
  remove_vga_status();
  g_mode = VideoMode::kText80x25;
}

VideoMode video_mode() { return g_mode; }

void set_text_mode(uint8_t bios_mode, bool keep_memory) {
  std::lock_guard lock(bus_mutex());
  g_mode = VideoMode::kText80x25;
  poke8(addr::kVideoMode, bios_mode);
  dac_load_default();
  text_set_cursor(1, 1);
  text_set_attribute(kDefaultAttribute);
  uint16_t shape = text_base() == addr::kMonoText ? 0x0B0C : 0x0607;
  text_set_cursor_shape(uint8_t(shape >> 8), uint8_t(shape));
  if (!keep_memory) text_clear(kDefaultAttribute);
}

void set_vesa_mode(bool keep_memory) {
  std::lock_guard lock(bus_mutex());
  g_mode = VideoMode::kVesa800x600;
  dac_load_default();
  vesa_set_window(0, 0);
  vesa_set_window(1, 0);
  if (!keep_memory) vesa_clear();
  vesa_teletype_reset();
}

uint16_t current_mode_number() {
  return g_mode == VideoMode::kVesa800x600 ? kVesaMode800x600 : peek8(addr::kVideoMode);
}

}  // namespace pc
