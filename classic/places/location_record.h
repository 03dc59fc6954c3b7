// The location record (351 bytes) of an adventure's ".LOC" file: a building,
// stairway, town gate or service. Records count from 1; kind 0 ends the list.
//
// 0 kind, 1 name text[80], 82 region x, 83 region y, 84 x, 85 y, 86 page column,
// 87 page row, 88..91 param1..param4, 92 open hour, 93 close hour, 94 spare,
// 95 text text[255].
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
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
};

inline LocRecord decode_loc(const uint8_t* b) {
  LocRecord r;
  std::memcpy(r.raw.data(), b, kLocRecordBytes);
  r.kind = b[0];
  r.name = get_text(b, 1, 80);
  r.region_x = b[82];
  r.region_y = b[83];
  r.x = b[84];
  r.y = b[85];
  r.page_col = b[86];
  r.page_row = b[87];
  for (int i = 0; i < 4; ++i) r.params[i] = b[88 + i];
  r.open_hour = b[92];
  r.close_hour = b[93];
  r.text = get_text(b, 95, 255);
  return r;
}

inline void encode_loc(const LocRecord& r, uint8_t* b) {
  std::memcpy(b, r.raw.data(), kLocRecordBytes);
  b[0] = r.kind;
  put_text(b, 1, 80, r.name);
  b[82] = r.region_x;
  b[83] = r.region_y;
  b[84] = r.x;
  b[85] = r.y;
  b[86] = r.page_col;
  b[87] = r.page_row;
  for (int i = 0; i < 4; ++i) b[88 + i] = r.params[i];
  b[92] = r.open_hour;
  b[93] = r.close_hour;
  put_text(b, 95, 255, r.text);
}

}  // namespace classic
