// A mono 16-bit PCM WAV file written as the sound plays, with its RIFF sizes
// kept right so that the file is valid however the program ends. The file is
// made under a temporary name and renamed into place at once (a link at the
// name is replaced, never written through); when a write fails (a full disk)
// nothing more is written, and close() removes the file and says why.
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

  // Creates (or replaces) the file; false when it cannot be written.
  bool open(const std::string& path, int rate_hz);
  // The same, with the reason for a failure in *why.
  bool open(const std::string& path, int rate_hz, std::string* why);
  bool is_open() const { return file_ != nullptr; }
  // Appends samples; past the 4 GiB a RIFF file can describe, the rest is dropped.
  void append(const int16_t* samples, size_t count);
  // Writes the final sizes and closes. Safe when nothing is open. False when
  // a write failed on the way: the file is then removed and *why (when given)
  // says what went wrong.
  bool close(std::string* why = nullptr);

 private:
  void patch_sizes();
  void write_at(long offset, const uint8_t* bytes, size_t count);

  std::FILE* file_ = nullptr;
  std::string path_;
  int error_ = 0;  // errno of the first failed write, 0 while all is well
  uint32_t data_bytes_ = 0;
  uint32_t bytes_since_patch_ = 0;
  std::vector<uint8_t> buffer_;  // kept, so that appending does not allocate each time
};

}  // namespace pc
