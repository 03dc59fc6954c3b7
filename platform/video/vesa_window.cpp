// Video memory of the VESA card and its banked window at A0000h.
#include "platform/video/vesa_window.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"

namespace pc {
namespace {

constexpr int kDefaultGranularityKb = 64;
constexpr int kMaxGranularityKb = 64;

struct Card {
  std::unique_ptr<uint8_t[]> vram{new uint8_t[kVramBytes]()};
  uint32_t granularity_bytes = kDefaultGranularityKb * 1024;
  uint16_t position[2] = {0, 0};
  uint32_t mapped_offset = 0;  // the video memory offset the window shows now
};
Card& card() {
  static Card c;
  return c;
}

uint8_t* window() { return linear(addr::kGraphicsWindow); }

// Bytes of the window that lie inside video memory (a window near the end
// hangs past it; that part reads zero and keeps nothing).
uint32_t mapped_length() {
  return std::min(addr::kGraphicsWindowSize, kVramBytes - card().mapped_offset);
}

void store_window() {
  std::memcpy(card().vram.get() + card().mapped_offset, window(), mapped_length());
}

void load_window() {
  uint32_t length = mapped_length();
  std::memcpy(window(), card().vram.get() + card().mapped_offset, length);
  std::memset(window() + length, 0, addr::kGraphicsWindowSize - length);
}

}  // namespace

void vesa_reset(int granularity_kb) {
  std::lock_guard lock(bus_mutex());
  Card& c = card();
  if (granularity_kb < 1 || granularity_kb > kMaxGranularityKb) granularity_kb = kDefaultGranularityKb;
  c.granularity_bytes = uint32_t(granularity_kb) * 1024;
  c.position[0] = c.position[1] = 0;
  c.mapped_offset = 0;
  std::memset(c.vram.get(), 0, kVramBytes);
  load_window();
}

int vesa_granularity_kb() { return int(card().granularity_bytes / 1024); }

bool vesa_set_window(int window_number, uint16_t position) {
  std::lock_guard lock(bus_mutex());
  Card& c = card();
  if (window_number < 0 || window_number > 1) return false;
  uint32_t offset = uint32_t(position) * c.granularity_bytes;
  if (offset >= kVramBytes) return false;
  c.position[window_number] = position;
  if (offset == c.mapped_offset) return true;
  store_window();
  c.mapped_offset = offset;
  load_window();
  return true;
}

uint16_t vesa_window_position(int window_number) {
  return window_number == 1 ? card().position[1] : card().position[0];
}

void vesa_clear() {
  std::lock_guard lock(bus_mutex());
  std::memset(card().vram.get(), 0, kVramBytes);
  load_window();
}

uint8_t* vesa_vram() {
  std::lock_guard lock(bus_mutex());
  store_window();
  return card().vram.get();
}

void vesa_reload_window() {
  std::lock_guard lock(bus_mutex());
  load_window();
}

}  // namespace pc
