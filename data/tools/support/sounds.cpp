// Mono PCM WAV files.
#include "data/tools/support/datatool.h"

namespace datatool {
namespace {

// Builds the whole file in memory: the RIFF header, a 16-byte format chunk, then the data chunk
// padded to an even length.
std::string wav(std::string_view data, uint32_t sample_rate, uint16_t bits) {
  const uint16_t block = bits / 8;
  const size_t pad = data.size() % 2;  // chunks are padded to an even length
  Bytes out;
  // The RIFF size counts everything after its own field: "WAVE", both chunk headers and the
  // 16-byte format body make 36, so 5 data bytes give 36+5+1 pad = 42.
  out.raw("RIFF").u32(uint32_t(36 + data.size() + pad)).raw("WAVE");
  // Format code 1 with one channel; the byte rate is the sample rate times bytes per sample, e.g.
  // 22050 Hz at 16 bits gives 44100.
  out.raw("fmt ").u32(16).u16(1).u16(1).u32(sample_rate).u32(sample_rate * block).u16(block).u16(bits);
  out.raw("data").u32(uint32_t(data.size())).raw(data).zeros(pad);
  return out.str();
}

}  // namespace

std::string wav_bytes(std::span<const uint8_t> samples, uint32_t sample_rate) {
  return wav({reinterpret_cast<const char*>(samples.data()), samples.size()}, sample_rate, 8);
}

std::string wav_bytes(std::span<const int16_t> samples, uint32_t sample_rate) {
  Bytes data;
  for (int16_t s : samples) data.i16(s);
  return wav(data.str(), sample_rate, 16);
}

}  // namespace datatool
