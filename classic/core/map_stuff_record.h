// One map-stuff record (13 bytes) of a level's object file: everything that lies
// or stands on a level and is not a map character. Shared with caveforg and the
// adventure tool.
//
// 0 kind, 1 region x, 2 region y, 3 page column, 4 page row, 5 x (1..40),
// 6 y (1..23), 7 value (int32), 11 two spare bytes written as found.
#pragma once
#include <cstdint>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kMapStuffBytes = 13;
constexpr int kObjectFileRecords = 701;  // records 0..700; record 0 stays empty

struct MapStuff {
  uint8_t kind = 0, region_x = 0, region_y = 0, page_col = 0, page_row = 0, x = 0, y = 0;
  int32_t value = 0;
  uint8_t spare[2] = {0, 0};
};

inline MapStuff decode_map_stuff(const uint8_t* b) {
  MapStuff m;
  m.kind = b[0];
  m.region_x = b[1];
  m.region_y = b[2];
  m.page_col = b[3];
  m.page_row = b[4];
  m.x = b[5];
  m.y = b[6];
  m.value = get_i32(b, 7);
  m.spare[0] = b[11];
  m.spare[1] = b[12];
  return m;
}

inline void encode_map_stuff(const MapStuff& m, uint8_t* b) {
  b[0] = m.kind;
  b[1] = m.region_x;
  b[2] = m.region_y;
  b[3] = m.page_col;
  b[4] = m.page_row;
  b[5] = m.x;
  b[6] = m.y;
  put_i32(b, 7, m.value);
  b[11] = m.spare[0];
  b[12] = m.spare[1];
}

}  // namespace classic
