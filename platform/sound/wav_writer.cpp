// RIFF/WAVE writer for the machine's audio record.
//
// Layout (little-endian): "RIFF" u32 size-8, "WAVE", "fmt " u32 16, u16 format 1
// (PCM), u16 channels 1, u32 rate, u32 bytes/s, u16 block align 2, u16 bits 16,
// "data" u32 data bytes, then the samples.
#include "platform/sound/wav_writer.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/record_file.h"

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

}  // namespace

bool WavWriter::open(const std::string& path, int rate_hz) { return open(path, rate_hz, nullptr); }

bool WavWriter::open(const std::string& path, int rate_hz, std::string* why) {
  close();
  std::string ignored;
  int fd = create_record_file(path, why ? why : &ignored);
  if (fd < 0) return false;
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    ::unlink(path.c_str());
    if (why) *why = record_error_text(ENOMEM);
    return false;
  }
  path_ = path;
  error_ = 0;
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
  write_at(0, header, sizeof header);
  data_bytes_ = 0;
  bytes_since_patch_ = 0;
  return true;
}

void WavWriter::write_at(long offset, const uint8_t* bytes, size_t count) {
  if (error_) return;
  errno = 0;
  if ((offset >= 0 && std::fseek(file_, offset, SEEK_SET) != 0) ||
      std::fwrite(bytes, 1, count, file_) != count)
    error_ = errno ? errno : EIO;
}

void WavWriter::append(const int16_t* samples, size_t count) {
  if (!file_ || count == 0 || error_) return;
  count = std::min<size_t>(count, (kMaxDataBytes - data_bytes_) / 2);
  buffer_.resize(count * 2);
  Bytes out(buffer_.data());
  for (size_t i = 0; i < count; ++i) out.u16(uint16_t(samples[i]));
  write_at(-1, buffer_.data(), buffer_.size());
  data_bytes_ += uint32_t(buffer_.size());
  bytes_since_patch_ += uint32_t(buffer_.size());
  if (bytes_since_patch_ >= kPatchEveryBytes) patch_sizes();
}

void WavWriter::patch_sizes() {
  uint8_t size[4];
  Bytes(size).u32(data_bytes_ + kHeaderBytes - 8);
  write_at(kRiffSizeOffset, size, 4);
  Bytes(size).u32(data_bytes_);
  write_at(kDataSizeOffset, size, 4);
  if (!error_ && (std::fseek(file_, 0, SEEK_END) != 0 || std::fflush(file_) != 0)) error_ = errno ? errno : EIO;
  bytes_since_patch_ = 0;
}

bool WavWriter::close(std::string* why) {
  if (!file_) return true;
  patch_sizes();
  // Whatever stands at the name now is removed only when it is still our file.
  struct stat ours {}, there {};
  bool same = ::fstat(::fileno(file_), &ours) == 0 && ::lstat(path_.c_str(), &there) == 0 &&
              ours.st_dev == there.st_dev && ours.st_ino == there.st_ino;
  if (std::fclose(file_) != 0 && !error_) error_ = errno ? errno : EIO;
  file_ = nullptr;
  if (!error_) return true;
  if (same) ::unlink(path_.c_str());
  if (why) *why = record_error_text(error_);
  return false;
}

}  // namespace pc
