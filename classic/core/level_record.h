// The level record: a 36-byte header and map pages of 23 rows of 40 characters
// (each row a text[40], 41 bytes). A cave level file holds one record of the
// header and one page (979 bytes); an outdoor level file, and a dungeon of more
// than one page, holds records of the header and all 16 page slots (15124 bytes),
// one per region at record region x + 20 * region y.
//
// Header: 0 reserved (9), 9 page rows of the region, 10 page columns,
// 11 text[3], 15 text[5], 21 text[8] (carried along), 30 last region column as
// a decimal text[2], 33 last region row as a decimal text[2].
// Page (row r, column c) lives in slot (r - 1) + 4 * (c - 1); slot 0 follows the
// header directly, so header and page (1, 1) are exactly one cave record.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kLevelHeaderBytes = 36;
constexpr size_t kPageRowBytes = 41;
constexpr size_t kPageBytes = 23 * kPageRowBytes;                      // 943
constexpr size_t kCaveRecordBytes = kLevelHeaderBytes + kPageBytes;     // 979
constexpr size_t kRegionRecordBytes = kLevelHeaderBytes + 16 * kPageBytes;  // 15124

struct LevelRecord {
  std::array<uint8_t, kLevelHeaderBytes> header{};
  std::array<std::array<uint8_t, kPageBytes>, 16> pages{};

  uint8_t page_rows() const { return header[9]; }
  uint8_t page_cols() const { return header[10]; }
  int last_region_col() const { return std::atoi(get_text(header.data(), 30, 2).c_str()); }
  int last_region_row() const { return std::atoi(get_text(header.data(), 33, 2).c_str()); }
};

inline int page_slot(int page_row, int page_col) { return (page_row - 1) + 4 * (page_col - 1); }

// `size` is kCaveRecordBytes (header and slot 0) or kRegionRecordBytes.
inline void decode_level(const uint8_t* b, size_t size, LevelRecord& level) {
  std::memcpy(level.header.data(), b, kLevelHeaderBytes);
  size_t slots = (size - kLevelHeaderBytes) / kPageBytes;
  for (size_t s = 0; s < slots && s < 16; ++s)
    std::memcpy(level.pages[s].data(), b + kLevelHeaderBytes + s * kPageBytes, kPageBytes);
}

inline void encode_level(const LevelRecord& level, uint8_t* b, size_t size) {
  std::memcpy(b, level.header.data(), kLevelHeaderBytes);
  size_t slots = (size - kLevelHeaderBytes) / kPageBytes;
  for (size_t s = 0; s < slots && s < 16; ++s)
    std::memcpy(b + kLevelHeaderBytes + s * kPageBytes, level.pages[s].data(), kPageBytes);
}

// Row y (1..23) of a page as its text.
inline std::string page_row_text(const std::array<uint8_t, kPageBytes>& page, int y) {
  return get_text(page.data(), size_t(y - 1) * kPageRowBytes, 40);
}
inline void set_page_row_text(std::array<uint8_t, kPageBytes>& page, int y, const std::string& row) {
  put_text(page.data(), size_t(y - 1) * kPageRowBytes, 40, row);
}

}  // namespace classic
