// The talk record (8342 bytes) of an adventure's ".ACT" file: the lines a
// creature opens a chat with, its greeting and farewell, the completion line
// that becomes its new speech, and ten keyword entries (737 bytes each) of what
// it answers and does. Platform-free, so the data tools write the same records.
// Each record's fields are listed once, in its `fields`.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kActRecordBytes = 8342;
constexpr size_t kActEntryBytes = 737;
constexpr size_t kActEntriesAt = 972;
constexpr int kActEntries = 10;

// What an entry does when its keyword is met.
enum ActAction : uint8_t {
  kActUsed = 0,
  kActReply = 1,
  kActGive = 2,
  kActFlee = 3,
  kActAttack = 4,
  kActTrade = 5,
  kActDie = 6,
};

struct ActEntry {
  std::string keyword;  // "*" matches every line; empty never matches
  uint8_t action = 0;
  uint16_t item = 0;
  std::array<std::string, 11> lines;  // 1..10; lines 9 and 10 also carry data

  // The entry's fields at `at` of the record's image.
  template <class Io, class Self>
  static void fields(Io& io, Self& e, size_t at) {
    io.text(at, 323, e.keyword);
    io.u8(at + 324, e.action);
    io.u16(at + 325, e.item);
    for (size_t i = 1; i <= 10; ++i) io.text(at + 327 + 41 * (i - 1), 40, e.lines[i]);
  }
};

// The record's image is kept whole: the bytes past a text's length are written as read.
struct ActRecord {
  std::array<uint8_t, kActRecordBytes> raw{};
  std::array<std::string, 8> intro_lines;
  std::string used_entries, completion, greeting, farewell_line;
  std::array<ActEntry, kActEntries + 1> entries;  // 1..10

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    for (size_t i = 0; i < 8; ++i) io.text(81 * i, 80, r.intro_lines[i]);
    io.text(648, 80, r.used_entries);
    io.text(729, 80, r.completion);
    io.text(810, 80, r.greeting);
    io.text(891, 80, r.farewell_line);
    for (size_t n = 1; n <= kActEntries; ++n) ActEntry::fields(io, r.entries[n], kActEntriesAt + kActEntryBytes * (n - 1));
  }
};

inline ActRecord decode_act(const uint8_t* b) { return read_record<ActRecord>(b); }
inline void encode_act(const ActRecord& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
