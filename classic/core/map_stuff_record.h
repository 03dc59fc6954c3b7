// One map-stuff record (13 bytes) of a level's object file: everything that lies
// or stands on a level and is not a map character (x 1..40, y 1..23). Shared
// with caveforg and the adventure tool. Its fields, every byte of it, are listed
// once, in `MapStuff::fields`.
#pragma once
#include <array>
#include <cstdint>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kMapStuffBytes = 13;
constexpr int kObjectFileRecords = 701;  // records 0..700; record 0 stays empty

struct MapStuff {
  uint8_t kind = 0, region_x = 0, region_y = 0, page_col = 0, page_row = 0, x = 0, y = 0;
  int32_t value = 0;
  std::array<uint8_t, 2> spare{};  // written as found

  template <class Io, class Self>
  static void fields(Io& io, Self& m) {
    io.u8(0, m.kind);
    io.u8(1, m.region_x);
    io.u8(2, m.region_y);
    io.u8(3, m.page_col);
    io.u8(4, m.page_row);
    io.u8(5, m.x);
    io.u8(6, m.y);
    io.i32(7, m.value);
    io.u8s(11, m.spare);
  }
};

inline MapStuff decode_map_stuff(const uint8_t* b) { return read_record<MapStuff>(b); }
inline void encode_map_stuff(const MapStuff& m, uint8_t* b) { write_record(m, b); }

}  // namespace classic
