// RIFF/WAVE writer for the machine's audio record.
//
// Layout (little-endian): "RIFF" u32 size-8, "WAVE", "fmt " u32 16, u16 format 1
// (PCM), u16 channels 1, u32 rate, u32 bytes/s, u16 block align 2, u16 bits 16,
// "data" u32 data bytes, then the samples.
#include "platform/sound/wav_writer.h"

#include <algorithm>

namespace pc {
namespace {

constexpr uint32_t kHeaderBytes = 44;
constexpr uint32_t kRiffSizeOffset = 4;
constexpr uint32_t kDataSizeOffset = 40;
constexpr uint32_t kMaxDataBytes = 0xFFFFFFFFu - kHeaderBytes;
// Sizes are rewritten about once a second of sound, so even a process that is
// killed leaves a file that players can read up to that point.
constexpr uint32_t kPatchEveryBytes = 44100;

// Little-endian fields written one after another into a byte buffer.
class Bytes {
 public:
  explicit Bytes(uint8_t* out) : out_(out) {}
  void u16(uint16_t v) {
    *out_++ = uint8_t(v);
    *out_++ = uint8_t(v >> 8);
  }
  void u32(uint32_t v) {
    u16(uint16_t(v));
    u16(uint16_t(v >> 16));
  }
  void tag(const char* four) {
    for (int i = 0; i < 4; ++i) *out_++ = uint8_t(four[i]);
  }

 private:
  uint8_t* out_;
};

void write32_at(std::FILE* f, long offset, uint32_t v) {
  uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  std::fseek(f, offset, SEEK_SET);
  std::fwrite(bytes, 1, 4, f);
}

}  // namespace

bool WavWriter::open(const std::string& path, int rate_hz) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) return false;
  uint8_t header[kHeaderBytes];
  Bytes h(header);
  h.tag("RIFF");
  h.u32(kHeaderBytes - 8);
  h.tag("WAVE");
  h.tag("fmt ");
  h.u32(16);
  h.u16(1);  // PCM
  h.u16(1);  // mono
  h.u32(uint32_t(rate_hz));
  h.u32(uint32_t(rate_hz) * 2);
  h.u16(2);
  h.u16(16);
  h.tag("data");
  h.u32(0);
  std::fwrite(header, 1, sizeof header, file_);
  data_bytes_ = 0;
  bytes_since_patch_ = 0;
  return true;
}

void WavWriter::append(const int16_t* samples, size_t count) {
  if (!file_ || count == 0) return;
  count = std::min<size_t>(count, (kMaxDataBytes - data_bytes_) / 2);
  buffer_.resize(count * 2);
  Bytes out(buffer_.data());
  for (size_t i = 0; i < count; ++i) out.u16(uint16_t(samples[i]));
  std::fwrite(buffer_.data(), 1, buffer_.size(), file_);
  data_bytes_ += uint32_t(buffer_.size());
  bytes_since_patch_ += uint32_t(buffer_.size());
  if (bytes_since_patch_ >= kPatchEveryBytes) patch_sizes();
}

void WavWriter::append_silence(size_t count) {
  static const int16_t kZeros[1024] = {};
  while (count > 0) {
    size_t n = std::min<size_t>(count, 1024);
    append(kZeros, n);
    count -= n;
  }
}

void WavWriter::patch_sizes() {
  write32_at(file_, kRiffSizeOffset, data_bytes_ + kHeaderBytes - 8);
  write32_at(file_, kDataSizeOffset, data_bytes_);
  std::fseek(file_, 0, SEEK_END);
  std::fflush(file_);
  bytes_since_patch_ = 0;
}

void WavWriter::close() {
  if (!file_) return;
  patch_sizes();
  std::fclose(file_);
  file_ = nullptr;
}

}  // namespace pc
