// The VGA digital-to-analogue converter: the palette registers and the ports
// that program them.
//
// 3C6h  pixel mask, ANDed with every pixel before the palette look-up (FFh)
// 3C7h  write: read index (the next 3C9h read starts at its red component)
//       read:  DAC state, 00h after a write index was set, 03h after a read index
// 3C8h  write: write index (the next 3C9h write is its red component)
//       read:  the write index
// 3C9h  data: R, G, B in turn, 6 bits each; the index moves on after blue and
//       wraps from 255 to 0. Before any index is set both indexes are 0.
#include "platform/video/vga_dac.h"

#include <cstring>

#include "platform/machine_internal.h"
#include "platform/ports_internal.h"
#include "platform/video.h"

namespace pc {
namespace {

constexpr uint8_t kComponentMask = 0x3F;
constexpr uint8_t kStateWriting = 0x00;
constexpr uint8_t kStateReading = 0x03;
constexpr int kGreyRampFirst = 16;
constexpr int kGreyRampLength = 16;

struct Dac {
  uint8_t rgb[256][3] = {};
  uint8_t write_index = 0;
  uint8_t write_component = 0;
  uint8_t read_index = 0;
  uint8_t read_component = 0;
  uint8_t state = kStateWriting;
  uint8_t pixel_mask = 0xFF;
};
Dac g_dac;
PortClaim g_ports;

uint8_t read_3c6() { return g_dac.pixel_mask; }
void write_3c6(uint8_t v) { g_dac.pixel_mask = v; }

uint8_t read_3c7() { return g_dac.state; }
void write_3c7(uint8_t v) {
  g_dac.read_index = v;
  g_dac.read_component = 0;
  g_dac.state = kStateReading;
}

uint8_t read_3c8() { return g_dac.write_index; }
void write_3c8(uint8_t v) {
  g_dac.write_index = v;
  g_dac.write_component = 0;
  g_dac.state = kStateWriting;
}

uint8_t read_3c9() {
  uint8_t v = g_dac.rgb[g_dac.read_index][g_dac.read_component];
  if (++g_dac.read_component == 3) {
    g_dac.read_component = 0;
    ++g_dac.read_index;  // 8 bits: 255 wraps to 0
  }
  return v;
}

void write_3c9(uint8_t v) {
  g_dac.rgb[g_dac.write_index][g_dac.write_component] = v & kComponentMask;
  if (++g_dac.write_component == 3) {
    g_dac.write_component = 0;
    ++g_dac.write_index;
  }
}

uint8_t read_dac_port(uint16_t port) {
  switch (port) {
    case 0x3C6: return read_3c6();
    case 0x3C7: return read_3c7();
    case 0x3C8: return read_3c8();
    default: return read_3c9();
  }
}

void write_dac_port(uint16_t port, uint8_t v) {
  switch (port) {
    case 0x3C6: write_3c6(v); break;
    case 0x3C7: write_3c7(v); break;
    case 0x3C8: write_3c8(v); break;
    default: write_3c9(v);
  }
}

}  // namespace

void install_vga_dac() {
  g_dac = Dac{};
  dac_load_default();
  g_ports = claim_ports(0x3C6, 0x3C9, read_dac_port, write_dac_port);
}

void remove_vga_dac() { g_ports.release(); }

DacColour dac_colour(uint8_t index) {
  std::lock_guard lock(bus_mutex());
  const uint8_t* c = g_dac.rgb[index];
  return DacColour{c[0], c[1], c[2]};
}

void dac_set_colour(uint8_t index, DacColour colour) {
  std::lock_guard lock(bus_mutex());
  uint8_t* c = g_dac.rgb[index];
  c[0] = colour.r & kComponentMask;
  c[1] = colour.g & kComponentMask;
  c[2] = colour.b & kComponentMask;
}

void dac_read_block(int first, int count, uint8_t* rgb) {
  std::lock_guard lock(bus_mutex());
  for (int i = 0; i < count; ++i) std::memcpy(rgb + 3 * i, g_dac.rgb[(first + i) & 0xFF], 3);
}

void dac_write_block(int first, int count, const uint8_t* rgb) {
  std::lock_guard lock(bus_mutex());
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < 3; ++c) g_dac.rgb[(first + i) & 0xFF][c] = rgb[3 * i + c] & kComponentMask;
}

void dac_load_default() {
  std::lock_guard lock(bus_mutex());
  std::memset(g_dac.rgb, 0, sizeof g_dac.rgb);
  for (int i = 0; i < 16; ++i) {
    uint32_t argb = text_colour(i);
    // The text colours are exact multiples of 255/63, so they survive the trip.
    g_dac.rgb[i][0] = uint8_t((argb >> 16 & 0xFF) * 63 / 255);
    g_dac.rgb[i][1] = uint8_t((argb >> 8 & 0xFF) * 63 / 255);
    g_dac.rgb[i][2] = uint8_t((argb & 0xFF) * 63 / 255);
  }
  for (int i = 0; i < kGreyRampLength; ++i) {
    uint8_t level = uint8_t(i * 63 / (kGreyRampLength - 1));
    std::memset(g_dac.rgb[kGreyRampFirst + i], level, 3);
  }
}

void dac_argb_table(uint32_t table[256]) {
  std::lock_guard lock(bus_mutex());
  uint32_t colours[256];
  for (int i = 0; i < 256; ++i) {
    const uint8_t* c = g_dac.rgb[i];
    colours[i] = 0xFF000000u | uint32_t(dac_to_8bit(c[0])) << 16 | uint32_t(dac_to_8bit(c[1])) << 8 |
                 dac_to_8bit(c[2]);
  }
  for (int i = 0; i < 256; ++i) table[i] = colours[i & g_dac.pixel_mask];
}

}  // namespace pc
