// A mono 16-bit PCM WAV file written as the sound plays, with its RIFF sizes
// kept right so that the file is valid however the program ends.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pc {

class WavWriter {
 public:
  WavWriter() = default;
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { close(); }

  // Creates (or truncates) the file; false when it cannot be written.
  bool open(const std::string& path, int rate_hz);
  bool is_open() const { return file_ != nullptr; }
  // Appends samples; past the 4 GiB a RIFF file can describe, the rest is dropped.
  void append(const int16_t* samples, size_t count);
  // Appends `count` zero samples.
  void append_silence(size_t count);
  // Writes the final sizes and closes. Safe when nothing is open.
  void close();

 private:
  void patch_sizes();

  std::FILE* file_ = nullptr;
  uint32_t data_bytes_ = 0;
  uint32_t bytes_since_patch_ = 0;
  std::vector<uint8_t> buffer_;  // kept, so that appending does not allocate each time
};

}  // namespace pc
