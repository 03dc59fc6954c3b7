// The information record (720 bytes) of an adventure's ".INF" file: one page of
// a place's or story's text, 20 lines of up to 35 characters. A line starting
// with "@" is never shown; "@" in line 20 names the record that goes on with
// the text. Platform-free: the adventure tool writes these records.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kInfLines = 20;
constexpr size_t kInfLineChars = 35;
constexpr size_t kInfRecordBytes = kInfLines * (kInfLineChars + 1);  // 720

struct InfRecord {
  std::array<uint8_t, kInfRecordBytes> raw{};
  std::array<std::string, kInfLines> lines;  // line 1 is lines[0]

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    for (size_t i = 0; i < kInfLines; ++i) io.text(i * (kInfLineChars + 1), kInfLineChars, r.lines[i]);
  }
};

inline InfRecord decode_inf(const uint8_t* b) { return read_record<InfRecord>(b); }
inline void encode_inf(const InfRecord& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
