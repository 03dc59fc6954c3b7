// The 8237 DMA controller, channels 0-3.
//
// Ports:
//   00h-07h  channel n: address at n*2, count at n*2+1, low then high byte through
//            the shared flip-flop; a write sets base and current value alike.
//            A transfer moves count+1 bytes.
//   08h      read: status, bits 0-3 terminal count reached (cleared by the read)
//   0Ah      single mask: bits 0-1 channel, bit 2 set = mask, clear = unmask
//   0Bh      mode: bits 0-1 channel, 2-3 transfer (01b write memory, 10b read
//            memory), bit 4 auto-initialise, bit 5 address decrement, 6-7 mode
//   0Ch      flip-flop reset       0Dh master clear
//   0Eh      clear all masks       0Fh write all masks (bits 0-3)
//   87h 83h 81h 82h  page (address bits 16-23) of channels 0, 1, 2, 3
// The address counts inside its 64 KiB page: the page register never carries.
#include "platform/sound/dma.h"

#include "platform/memory_internal.h"
#include "platform/ports_internal.h"

namespace pc {
namespace {

constexpr int kChannels = 4;
constexpr uint8_t kModeTransferMask = 0x0C;
constexpr uint8_t kModeReadMemory = 0x08;  // memory to device
constexpr uint8_t kModeAutoInit = 0x10;
constexpr uint8_t kModeDecrement = 0x20;
constexpr uint8_t kMaskSet = 0x04;
constexpr uint8_t kOpenBus = 0xFF;
constexpr uint16_t kPagePorts[kChannels] = {0x87, 0x83, 0x81, 0x82};

struct Channel {
  uint16_t base_address = 0, base_count = 0;
  uint16_t address = 0, count = 0;
  uint8_t page = 0;
  uint8_t mode = 0;
  bool masked = true;
};

struct DmaController {
  Channel channels[kChannels];
  bool flip_flop_high = false;
  uint8_t status = 0;
};

DmaController g_dma;
void (*g_change_hook)() = nullptr;
PortClaim g_claim_registers;
PortClaim g_claim_pages[kChannels];

void changing() {
  if (g_change_hook) g_change_hook();
}

// The flip-flop picks the byte of a 16-bit register that the next access uses.
bool next_byte_is_high() {
  bool high = g_dma.flip_flop_high;
  g_dma.flip_flop_high = !high;
  return high;
}

void set_byte(uint16_t& reg, bool high, uint8_t value) {
  reg = high ? uint16_t((reg & 0x00FF) | value << 8) : uint16_t((reg & 0xFF00) | value);
}

uint8_t read_address_or_count(uint16_t port) {
  const Channel& c = g_dma.channels[port >> 1];
  uint16_t reg = (port & 1) ? c.count : c.address;
  return next_byte_is_high() ? uint8_t(reg >> 8) : uint8_t(reg);
}

void write_address_or_count(uint16_t port, uint8_t value) {
  Channel& c = g_dma.channels[port >> 1];
  bool high = next_byte_is_high();
  if (port & 1) {
    set_byte(c.base_count, high, value);
    c.count = c.base_count;
  } else {
    set_byte(c.base_address, high, value);
    c.address = c.base_address;
  }
}

uint8_t read_08() {
  uint8_t s = g_dma.status;
  g_dma.status = 0;
  return s;
}

void write_0a(uint8_t value) { g_dma.channels[value & 3].masked = (value & kMaskSet) != 0; }
void write_0b(uint8_t value) { g_dma.channels[value & 3].mode = value; }
void write_0c() { g_dma.flip_flop_high = false; }

void write_0d() {
  for (Channel& c : g_dma.channels) c.masked = true;
  g_dma.flip_flop_high = false;
  g_dma.status = 0;
}

void write_0e() {
  for (Channel& c : g_dma.channels) c.masked = false;
}

void write_0f(uint8_t value) {
  for (int ch = 0; ch < kChannels; ++ch) g_dma.channels[ch].masked = (value >> ch) & 1;
}

uint8_t read_registers(uint16_t port) {
  if (port <= 0x07) return read_address_or_count(port);
  if (port == 0x08) return read_08();
  return kOpenBus;
}

void write_registers(uint16_t port, uint8_t value) {
  changing();
  if (port <= 0x07) return write_address_or_count(port, value);
  switch (port) {
    case 0x0A: return write_0a(value);
    case 0x0B: return write_0b(value);
    case 0x0C: return write_0c();
    case 0x0D: return write_0d();
    case 0x0E: return write_0e();
    case 0x0F: return write_0f(value);
    default: return;  // 08h command and 09h request: nothing to do for memory-to-device
  }
}

}  // namespace

DmaByte dma_fetch(int channel) {
  DmaByte out;
  if (channel < 0 || channel >= kChannels) return out;
  Channel& c = g_dma.channels[channel];
  if (c.masked || (c.mode & kModeTransferMask) != kModeReadMemory) return out;
  uint32_t address = uint32_t(c.page) << 16 | c.address;
  out.ok = true;
  out.value = address < kMemorySize ? *linear(address) : kOpenBus;
  c.address = uint16_t((c.mode & kModeDecrement) ? c.address - 1 : c.address + 1);
  if (c.count-- == 0) {
    out.terminal_count = true;
    g_dma.status = uint8_t(g_dma.status | 1 << channel);
    if (c.mode & kModeAutoInit) {
      c.address = c.base_address;
      c.count = c.base_count;
    } else {
      c.masked = true;
    }
  }
  return out;
}

void dma_set_change_hook(void (*hook)()) { g_change_hook = hook; }

void install_dma() {
  g_dma = DmaController{};
  g_claim_registers = claim_ports(0x00, 0x0F, read_registers, write_registers);
  for (int ch = 0; ch < kChannels; ++ch) {
    g_claim_pages[ch] = claim_ports(
        kPagePorts[ch], kPagePorts[ch], [ch](uint16_t) { return g_dma.channels[ch].page; },
        [ch](uint16_t, uint8_t value) {
          changing();
          g_dma.channels[ch].page = value;
        });
  }
}

void remove_dma() {
  g_claim_registers.release();
  for (PortClaim& claim : g_claim_pages) claim.release();
  g_change_hook = nullptr;
}

}  // namespace pc
