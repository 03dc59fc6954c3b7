// The machine check of ndv: every call goes the way the game's graphics layer
// will go, through DPMI real-mode interrupts and the 64 KiB window at A0000h.
#include "ndv/shell/machine_check.h"

#include <cstdint>
#include <cstring>

#include "platform/bios/dpmi.h"
#include "platform/bios/keyboard.h"
#include "platform/console.h"
#include "platform/interrupts.h"
#include "platform/memory.h"
#include "platform/ports.h"

namespace ndv {
namespace {

constexpr uint16_t kVbeOk = 0x004F;
constexpr uint16_t kMode800x600 = 0x103;
constexpr int kWidth = 800;
constexpr int kHeight = 600;

void say(const char* text) { pc::console_write(text, std::strlen(text)); }

// A conventional-memory block for the VESA information calls.
struct DosBlock {
  uint16_t segment = 0;
  uint16_t selector = 0;
};

DosBlock alloc_block(uint32_t bytes) {
  pc::Regs r;
  r.ax = 0x0100;
  r.bx = uint16_t((bytes + 15) / 16);
  pc::int86(0x31, r);
  if (r.carry()) return {};
  return DosBlock{r.ax, r.dx};
}

void free_block(const DosBlock& block) {
  pc::Regs r;
  r.ax = 0x0101;
  r.dx = block.selector;
  pc::int86(0x31, r);
}

// Video BIOS call through DPMI 0300h; returns the real-mode AX.
uint16_t video_bios(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, uint16_t es = 0) {
  pc::RealModeCall call{};
  call.eax = ax;
  call.ebx = bx;
  call.ecx = cx;
  call.edx = dx;
  call.es = es;
  call.ds = es;
  pc::Regs r;
  r.ax = 0x0300;
  r.bl = 0x10;
  r.ptr = &call;
  pc::int86(0x31, r);
  return uint16_t(call.eax);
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
    video_bios(0x4F05, 0, 0, position);
    video_bios(0x4F05, 1, 0, position);
    for (uint32_t i = 0; i < 65536 && bank * 65536 + i < frame_bytes; ++i) {
      uint32_t offset = bank * 65536 + i;
      window[i] = pattern(int(offset % kWidth), int(offset / kWidth));
    }
  }
}

}  // namespace

int run_machine_check(int, char**) {
  say("Starting NdV ... \r\n");
  DosBlock info = alloc_block(256);
  if (!info.selector) {
    say("Not enough conventional memory for the VESA information.\r\n");
    return 1;
  }
  bool have_vbe = video_bios(0x4F00, 0, 0, 0, info.segment) == kVbeOk;
  int granularity_kb = 64;
  if (video_bios(0x4F01, 0, kMode800x600, 0, info.segment) == kVbeOk) {
    granularity_kb = pc::peek16(info.segment * 16u + 4);
    if (granularity_kb <= 0) granularity_kb = 64;
  }
  free_block(info);
  if (!have_vbe || video_bios(0x4F02, kMode800x600, 0, 0) != kVbeOk) {
    say("Your videocard doesn't support 800x600 VESA mode!\r\n");
    return 1;
  }
  load_palette();
  draw_pattern(granularity_kb);
  pc::keyboard_read();
  video_bios(0x0003, 0, 0, 0);
  return 0;
}

}  // namespace ndv
