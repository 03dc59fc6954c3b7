// The machine check of ndv: every call goes the way the game's graphics layer
// will go, through DPMI real-mode interrupts and the 64 KiB window at A0000h.
#include "ndv/shell/machine_check.h"

#include <cstdint>

#include "platform/pc.h"

namespace ndv {
namespace {

constexpr uint16_t kVbeOk = 0x004F;
constexpr uint16_t kMode800x600 = 0x103;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

// Video BIOS call through DPMI 0300h; returns the real-mode AX (0 when the
// DPMI call fails).
uint16_t video_bios(pc::RealModeRegs regs) {
  std::optional<pc::RealModeCall> out = pc::real_mode_interrupt(0x10, regs);
  return out ? uint16_t(out->eax) : 0;
}

// Palette: a grey ramp, then ramps of the game's hues (spruce, bark, water,
// snow, fire), six bits a channel.
void load_palette() {
  pc::outportb(0x3C8, 0);
  for (int i = 0; i < 256; ++i) {
    int ramp = i / 32, level = i % 32 * 2 + 1;
    static const int kHue[8][3] = {{63, 63, 63}, {20, 48, 24}, {44, 30, 16}, {16, 32, 60},
                                   {56, 60, 63}, {63, 36, 10}, {50, 40, 34}, {40, 40, 44}};
    for (int c = 0; c < 3; ++c) pc::outportb(0x3C9, uint8_t(kHue[ramp][c] * level / 63));
  }
}

// Colour of a pixel of the test pattern: eight bands of ramps across the top,
// a checkerboard below, and a white frame one pixel in from the edge.
uint8_t pattern(int x, int y) {
  if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return 31;
  if (y < 300) return uint8_t(x * 8 / kWidth * 32 + y * 32 / 300);
  return ((x / 50 + y / 50) % 2) ? 31 : uint8_t(64 + 10);
}

void draw_pattern(int granularity_kb) {
  uint8_t* window = pc::linear(0xA0000);
  const uint32_t frame_bytes = uint32_t(kWidth) * kHeight;
  for (uint32_t bank = 0; bank * 65536 < frame_bytes; ++bank) {
    uint16_t position = uint16_t(bank * 64 / uint32_t(granularity_kb));
    video_bios({.ax = 0x4F05, .bx = 0, .dx = position});
    video_bios({.ax = 0x4F05, .bx = 1, .dx = position});
    for (uint32_t i = 0; i < 65536 && bank * 65536 + i < frame_bytes; ++i) {
      uint32_t offset = bank * 65536 + i;
      window[i] = pattern(int(offset % kWidth), int(offset / kWidth));
    }
  }
}

}  // namespace

int run_machine_check(int, char**) {
  pc::console_write("Starting NdV ... \r\n");
  bool have_vbe = false;
  int granularity_kb = 64;
  {
    pc::DosMemory info(256);
    if (!info) {
      pc::console_write("Not enough conventional memory for the VESA information.\r\n");
      return 1;
    }
    have_vbe = video_bios({.ax = 0x4F00, .es = info.segment(), .ds = info.segment()}) == kVbeOk;
    if (video_bios({.ax = 0x4F01, .cx = kMode800x600, .es = info.segment(), .ds = info.segment()}) == kVbeOk) {
      granularity_kb = info.bytes()[4] | info.bytes()[5] << 8;
      if (granularity_kb <= 0) granularity_kb = 64;
    }
  }
  if (!have_vbe || video_bios({.ax = 0x4F02, .bx = kMode800x600}) != kVbeOk) {
    pc::console_write("Your videocard doesn't support 800x600 VESA mode!\r\n");
    return 1;
  }
  load_palette();
  draw_pattern(granularity_kb);
  pc::keyboard_read();
  video_bios({.ax = 0x0003});
  return 0;
}

}  // namespace ndv
