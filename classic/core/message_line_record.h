// The message-line record (82 bytes) of an adventure's ".IN2" file: two texts
// of up to 40 characters, shown together as one message when the hero comes
// upon the map stuff that points to the record. Platform-free: the adventure
// tool writes these records.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kIn2RecordBytes = 82;

struct In2Record {
  std::array<uint8_t, kIn2RecordBytes> raw{};
  std::string first, second;

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.text(0, 40, r.first);
    io.text(41, 40, r.second);
  }
};

inline In2Record decode_in2(const uint8_t* b) { return read_record<In2Record>(b); }
inline void encode_in2(const In2Record& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
