// A small Sound Blaster driver of the tests' own, talking to the card only
// through ports, DPMI and vectors as a DOS program would, and a WAV reader.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock_internal.h"
#include "platform/interrupts_internal.h"
#include "platform/pc.h"

namespace pc::sound_test {

constexpr uint16_t kBase = 0x220;
constexpr uint8_t kTimeConstant22k = 211;  // 256 - 1000000 / 22050
constexpr Nanos kByteNs22k = 45'000;       // 1 / (1000000 / 45) s
constexpr int kBlockBytes = 512;
constexpr Nanos kBlockNs22k = kBlockBytes * kByteNs22k;
constexpr uint16_t kPagePort[4] = {0x87, 0x83, 0x81, 0x82};

// Waits a bounded number of polls for the ready bit, as a careful driver does.
inline void dsp_write(uint8_t value, uint16_t base = kBase) {
  for (int i = 0; i < 1000 && (inportb(uint16_t(base + 0x0C)) & 0x80); ++i) {
  }
  outportb(uint16_t(base + 0x0C), value);
}

inline int dsp_read(uint16_t base = kBase) {
  for (int i = 0; i < 1000; ++i)
    if (inportb(uint16_t(base + 0x0E)) & 0x80) return inportb(uint16_t(base + 0x0A));
  return -1;
}

inline bool dsp_reset(uint16_t base = kBase) {
  outportb(uint16_t(base + 0x06), 1);
  outportb(uint16_t(base + 0x06), 0);
  for (int i = 0; i < 100; ++i)
    if (dsp_read(base) == 0xAA) return true;
  return false;
}

// 1024 bytes of conventional memory that do not cross a 64 KiB page.
inline DosMemory allocate_dma_buffer() {
  DosMemory buffer(1024, DosMemory::Placement::kWithinDmaPage);
  EXPECT_TRUE(buffer);
  return buffer;
}

inline void program_dma(int channel, uint32_t address, uint32_t length, bool auto_init) {
  outportb(0x0A, uint8_t(channel + 4));
  outportb(0x0C, 0);
  outportb(0x0B, uint8_t((auto_init ? 0x58 : 0x48) + channel));
  outportb(uint16_t(channel * 2), uint8_t(address));
  outportb(uint16_t(channel * 2), uint8_t(address >> 8));
  outportb(uint16_t(channel * 2 + 1), uint8_t(length - 1));
  outportb(uint16_t(channel * 2 + 1), uint8_t((length - 1) >> 8));
  outportb(kPagePort[channel], uint8_t(address >> 16));
  outportb(0x0A, uint8_t(channel));
}

// The driver's start of playback: 22 kHz, speaker on, 512-byte blocks, 8-bit
// auto-initialised output (DMA must be programmed first).
inline void start_auto_init_output(uint16_t base = kBase) {
  for (uint8_t b : {uint8_t(0x40), uint8_t(kTimeConstant22k), uint8_t(0xD1), uint8_t(0x48), uint8_t(0xFF),
                    uint8_t(0x01), uint8_t(0x1C)})
    dsp_write(b, base);
}

// What the handler owes the hardware at its end: DSP acknowledge, then EOI.
inline void acknowledge(uint16_t base = kBase, int irq = 5) {
  inportb(uint16_t(base + 0x0E));
  pic_end_of_interrupt(irq);
}

// The card's 8-bit sample as the 16-bit mono record holds it.
inline int16_t recorded(uint8_t sample) { return int16_t((int(sample) - 128) * 256); }

// Frame j of the record sounds at j * 45 us; it holds the card byte playing then.
constexpr Nanos kFrameNs = 45'000;
inline int64_t byte_at_frame(int64_t frame, Nanos byte_ns, Nanos start_ns = 0) {
  Nanos t = frame * kFrameNs;
  return (t - start_ns) / byte_ns;
}
// Frames of a record that covers `ns` from its start.
constexpr size_t frames_in(Nanos ns) { return size_t((ns + kFrameNs - 1) / kFrameNs); }

inline std::string read_bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The 44-byte header every record must carry: PCM, mono, 22222 Hz, 16 bits.
inline std::string expected_wav(const std::vector<int16_t>& samples) {
  auto u32 = [](uint32_t v) {
    return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
  };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  uint32_t data = uint32_t(samples.size() * 2);
  std::string out = "RIFF" + u32(36 + data) + "WAVE" + "fmt " + u32(16) + u16(1) + u16(1) +
                    u32(22222) + u32(44444) + u16(2) + u16(16) + "data" + u32(data);
  for (int16_t s : samples) out += u16(uint16_t(s));
  return out;
}

// Samples of a record written by the machine, after checking its header.
inline std::vector<int16_t> wav_samples(const std::filesystem::path& path) {
  std::string bytes = read_bytes(path);
  std::vector<int16_t> samples;
  if (bytes.size() < 44) {
    ADD_FAILURE() << "no WAV header in " << path;
    return samples;
  }
  samples.resize((bytes.size() - 44) / 2);
  std::memcpy(samples.data(), bytes.data() + 44, samples.size() * 2);
  EXPECT_EQ(bytes, expected_wav(samples)) << "header or sizes of " << path;
  return samples;
}

}  // namespace pc::sound_test
