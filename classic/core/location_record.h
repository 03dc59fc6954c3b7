// The location record (351 bytes) of an adventure's ".LOC" file: a building,
// stairway, town gate or service. Records count from 1; kind 0 ends the list.
// Its fields are listed once, in `LocRecord::fields`; byte 94 is spare and
// keeps its stored value.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kLocRecordBytes = 351;

struct LocRecord {
  std::array<uint8_t, kLocRecordBytes> raw{};
  uint8_t kind = 0;
  std::string name;
  uint8_t region_x = 0, region_y = 0, x = 0, y = 0, page_col = 0, page_row = 0;
  std::array<uint8_t, 4> params{};
  uint8_t open_hour = 0, close_hour = 0;
  std::string text;

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.u8(0, r.kind);
    io.text(1, 80, r.name);
    io.u8(82, r.region_x);
    io.u8(83, r.region_y);
    io.u8(84, r.x);
    io.u8(85, r.y);
    io.u8(86, r.page_col);
    io.u8(87, r.page_row);
    io.u8s(88, r.params);
    io.u8(92, r.open_hour);
    io.u8(93, r.close_hour);
    io.text(95, 255, r.text);
  }
};

inline LocRecord decode_loc(const uint8_t* b) { return read_record<LocRecord>(b); }
inline void encode_loc(const LocRecord& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
