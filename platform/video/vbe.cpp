// The VESA BIOS Extensions of the card (version 1.2, one mode: 103h, 800x600
// in 256 colours, 1 MiB of video memory).
//   AX=4F00h controller information into ES:DI (256 bytes) -> AX=004Fh
//   AX=4F01h mode information of CX into ES:DI (256 bytes)
//   AX=4F02h set mode BX (bit 15 keeps video memory; bit 14, the linear frame
//            buffer, is not offered); standard modes below 100h pass to AH=00h
//   AX=4F03h current mode -> BX
//   AX=4F05h window control: BH=00h set window BL (0 A, 1 B) to DX
//            granularity units; BH=01h get its position -> DX
// AX=004Fh is success; AX=014Fh is a failed call. Other AL=xxh are not known
// and come back unchanged (AL is not 4Fh, which says "not supported").
#include <cstring>

#include "platform/machine_internal.h"
#include "platform/memory_internal.h"
#include "platform/video/vesa_window.h"
#include "platform/video/video_bios.h"
#include "platform/video/video_card.h"

namespace pc {
namespace {

constexpr uint16_t kSuccess = 0x004F;
constexpr uint16_t kFailed = 0x014F;
constexpr uint16_t kVersion = 0x0102;
constexpr size_t kBlockBytes = 256;

// The video BIOS ROM: its signature and the data the information block
// points at.
constexpr uint16_t kRomSegment = 0xC000;
constexpr uint16_t kOemStringOffset = 0x0040;
constexpr uint16_t kModeListOffset = 0x0080;
constexpr char kOemString[] = "Tundravale VGA/VESA 1 MB";
constexpr uint16_t kModeListEnd = 0xFFFF;

constexpr uint16_t kKeepMemoryBit = 0x8000;
constexpr uint16_t kLinearBufferBit = 0x4000;
constexpr uint16_t kModeNumberMask = 0x3FFF;

// Mode information fields of mode 103h.
constexpr uint16_t kModeAttributes = 0x001F;  // supported, extended info, BIOS output, colour, graphics
constexpr uint8_t kWindowAttributes = 0x07;   // present, readable, writable
constexpr uint16_t kWindowSizeKb = 64;
constexpr uint16_t kWindowSegment = 0xA000;
constexpr uint8_t kCharWidth = 8, kCharHeight = 10;
constexpr uint8_t kPackedPixel = 4;

void put16(uint8_t* block, size_t at, uint16_t v) {
  block[at] = uint8_t(v);
  block[at + 1] = uint8_t(v >> 8);
}

void put_far(uint8_t* block, size_t at, FarPtr p) {
  put16(block, at, p.offset);
  put16(block, at + 2, p.segment);
}

// The window function a program may call directly instead of int 10h
// (WinFuncPtr of the mode information).
void window_function(Regs& r) {
  std::lock_guard lock(bus_mutex());
  if (r.bh == 0x01 && r.bl <= 1) {
    r.dx = vesa_window_position(r.bl);
    r.ax = kSuccess;
    return;
  }
  r.ax = r.bh == 0x00 && vesa_set_window(r.bl, r.dx) ? kSuccess : kFailed;
}

FarPtr window_function_address() {
  return register_handler(window_function);
}

void controller_information(Regs& r) {
  if (config().vesa_info_fails) {
    r.ax = kFailed;
    return;
  }
  uint8_t block[kBlockBytes] = {};
  std::memcpy(block, "VESA", 4);
  put16(block, 4, kVersion);
  put_far(block, 6, FarPtr{kOemStringOffset, kRomSegment});
  // Capabilities (dword at 10): a fixed 6-bit DAC, so all zero.
  put_far(block, 14, FarPtr{kModeListOffset, kRomSegment});
  put16(block, 18, uint16_t(kVramBytes / 0x10000));
  copy_to_caller(r, r.es, r.di, block, sizeof block);
  r.ax = kSuccess;
}

void mode_information(Regs& r) {
  if ((r.cx & kModeNumberMask) != kVesaMode800x600) {
    r.ax = kFailed;
    return;
  }
  uint8_t block[kBlockBytes] = {};
  put16(block, 0, kModeAttributes);
  block[2] = kWindowAttributes;
  block[3] = kWindowAttributes;
  put16(block, 4, uint16_t(vesa_granularity_kb()));
  put16(block, 6, kWindowSizeKb);
  put16(block, 8, kWindowSegment);
  put16(block, 10, kWindowSegment);
  put_far(block, 12, window_function_address());
  put16(block, 16, 800);  // bytes per scan line
  put16(block, 18, 800);
  put16(block, 20, 600);
  block[22] = kCharWidth;
  block[23] = kCharHeight;
  block[24] = 1;  // planes
  block[25] = 8;  // bits per pixel
  block[26] = 1;  // banks
  block[27] = kPackedPixel;
  block[28] = 0;  // bank size
  block[29] = uint8_t(kVramBytes / kVisibleBytes - 1);  // image pages beyond the first
  block[30] = 1;
  copy_to_caller(r, r.es, r.di, block, sizeof block);
  r.ax = kSuccess;
}

void set_vbe_mode(Regs& r) {
  uint16_t mode = r.bx & kModeNumberMask;
  bool keep = r.bx & kKeepMemoryBit;
  if (mode == kVesaMode800x600 && !(r.bx & kLinearBufferBit)) {
    set_vesa_mode(keep);
    r.ax = kSuccess;
  } else if (mode == 0x02 || mode == 0x03 || mode == 0x07) {
    set_text_mode(uint8_t(mode), keep);
    r.ax = kSuccess;
  } else {
    r.ax = kFailed;
  }
}

}  // namespace

void vbe_install_rom() {
  uint32_t rom = uint32_t(kRomSegment) * 16;
  poke8(rom, 0x55);
  poke8(rom + 1, 0xAA);
  poke8(rom + 2, 0x40);  // 32 KiB in 512-byte blocks
  for (size_t i = 0; i < sizeof kOemString; ++i) poke8(rom + kOemStringOffset + uint32_t(i), uint8_t(kOemString[i]));
  poke16(rom + kModeListOffset, kVesaMode800x600);
  poke16(rom + kModeListOffset + 2, kModeListEnd);
}

void vbe_call(Regs& r) {
  switch (r.al) {
    case 0x00: controller_information(r); break;
    case 0x01: mode_information(r); break;
    case 0x02: set_vbe_mode(r); break;
    case 0x03:
      r.bx = current_mode_number();
      r.ax = kSuccess;
      break;
    case 0x05: window_function(r); break;
    default: break;
  }
}

}  // namespace pc
