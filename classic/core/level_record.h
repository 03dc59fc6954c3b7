// The level record: a 36-byte header and map pages of 23 rows of 40 characters
// (each row a text[40], 41 bytes). A cave level file holds one record of the
// header and one page (979 bytes); an outdoor level file, and a dungeon of more
// than one page, holds records of the header and all 16 page slots (15124 bytes),
// one per region at record region x + 20 * region y.
//
// Page (row r, column c) lives in slot (r - 1) + 4 * (c - 1); slot 0 follows the
// header directly, so header and page (1, 1) are exactly one cave record. The
// header's fields are listed once, in `LevelHeader::fields`.
#pragma once
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kLevelHeaderBytes = 36;
// A page is kPageColumns cells wide and kPageRows high, the size of the map window.
inline constexpr int kPageColumns = 40, kPageRows = 23;
constexpr size_t kPageRowBytes = kPageColumns + 1;
constexpr size_t kPageBytes = kPageRows * kPageRowBytes;                      // 943
constexpr size_t kCaveRecordBytes = kLevelHeaderBytes + kPageBytes;     // 979
constexpr size_t kRegionRecordBytes = kLevelHeaderBytes + 16 * kPageBytes;  // 15124

// The header. Bytes 0..8 are reserved and 11..29 hold three texts (text[3],
// text[5], text[8]) that no code reads: all are carried along as read.
struct LevelHeader {
  std::array<uint8_t, kLevelHeaderBytes> raw{};
  uint8_t page_rows = 0, page_cols = 0;  // of the region
  std::string last_region_col, last_region_row;  // decimal texts

  template <class Io, class Self>
  static void fields(Io& io, Self& h) {
    io.u8(9, h.page_rows);
    io.u8(10, h.page_cols);
    io.text(30, 2, h.last_region_col);
    io.text(33, 2, h.last_region_row);
  }
};

struct LevelRecord {
  LevelHeader header;
  std::array<std::array<uint8_t, kPageBytes>, 16> pages{};

  uint8_t page_rows() const { return header.page_rows; }
  uint8_t page_cols() const { return header.page_cols; }
  int last_region_col() const { return std::atoi(header.last_region_col.c_str()); }
  int last_region_row() const { return std::atoi(header.last_region_row.c_str()); }

  // What the writers of level files set: the region's grid of pages, and the
  // last region column and row (an outdoor level's regions run 0..last).
  void set_page_grid(int rows, int cols) {
    header.page_rows = uint8_t(rows);
    header.page_cols = uint8_t(cols);
  }
  void set_last_region(int col, int row) {
    header.last_region_col = std::to_string(col);
    header.last_region_row = std::to_string(row);
  }

  // The header, then the first `slots` page slots (1 for a cave record, 16 for
  // a region's), each a whole block of its rows.
  template <class Io, class Self>
  static void fields(Io& io, Self& level, size_t slots) {
    LevelHeader::fields(io, level.header);
    for (size_t s = 0; s < slots && s < 16; ++s) io.u8s(kLevelHeaderBytes + s * kPageBytes, level.pages[s]);
  }
};

inline int page_slot(int page_row, int page_col) { return (page_row - 1) + 4 * (page_col - 1); }

// `size` is kCaveRecordBytes (header and slot 0) or kRegionRecordBytes.
inline size_t level_slots(size_t size) { return size < kLevelHeaderBytes ? 0 : (size - kLevelHeaderBytes) / kPageBytes; }

inline void decode_level(const uint8_t* b, size_t size, LevelRecord& level) {
  std::memcpy(level.header.raw.data(), b, kLevelHeaderBytes);
  FieldReader io{b};
  LevelRecord::fields(io, level, level_slots(size));
}

inline void encode_level(const LevelRecord& level, uint8_t* b, size_t size) {
  std::memcpy(b, level.header.raw.data(), kLevelHeaderBytes);
  FieldWriter io{b};
  LevelRecord::fields(io, level, level_slots(size));
}

// A page row y (1..23) is a text[40]: its length byte, then cells x 1..40.
inline size_t page_cell_at(int x, int y) { return size_t(y - 1) * kPageRowBytes + size_t(x); }

inline std::string page_row_text(const std::array<uint8_t, kPageBytes>& page, int y) {
  return get_text(page.data(), page_cell_at(0, y), kPageColumns);
}
inline void set_page_row_text(std::array<uint8_t, kPageBytes>& page, int y, const std::string& row) {
  put_text(page.data(), page_cell_at(0, y), kPageColumns, row);
}

}  // namespace classic
