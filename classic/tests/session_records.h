// The records of the files a session keeps open, as the rule tests lay them
// down and read them back: a record file made anew with its records from 0
// on, and one record of the creatures, items, weapons or armours written or
// read at its number.
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "classic/core/creature_record_layout.h"
#include "classic/core/game_state.h"
#include "classic/core/item_record_layouts.h"
#include "classic/core/record_bytes.h"
#include "classic/core/record_file.h"

namespace classic::testing {

// Record n of an open record file.
template <size_t Bytes, class Record>
void put_record(RecordFile& file, long n, const Record& r) {
  std::array<uint8_t, Bytes> b{};
  write_record(r, b.data());
  record_write(file, n, b.data());
}

// The file `name` made anew and held in `file` (closed first when open), its
// records from 0 on.
template <class Record, size_t Bytes>
void write_records(RecordFile& file, const std::string& name, const std::vector<Record>& records) {
  record_close(file);
  ASSERT_TRUE(record_create(file, name, Bytes));
  for (size_t n = 0; n < records.size(); ++n) put_record<Bytes>(file, long(n), records[n]);
}
inline void put_creature(int n, const CrdRecord& c) { put_record<kCrdRecordBytes>(files.creatures, n, c); }
inline void put_item(int n, const ThdRecord& t) { put_record<kThdRecordBytes>(files.items, n, t); }
inline void put_weapon(int n, const WpdRecord& w) { put_record<kWpdRecordBytes>(files.weapons, n, w); }
inline void put_armour(int n, const ArdRecord& a) { put_record<kArdRecordBytes>(files.armours, n, a); }

// Creature n as the session's creature file holds it.
inline CrdRecord creature_record(int n) {
  std::array<uint8_t, kCrdRecordBytes> b{};
  record_read(files.creatures, n, b.data());
  return decode_crd(b.data());
}

}  // namespace classic::testing
