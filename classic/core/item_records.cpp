// Reads and writes the item data records through the files the loaders opened.
#include "classic/core/item_records.h"

#include "classic/core/game_state.h"
#include "platform/pc.h"

namespace classic {

// The one shared buffer per file: every load, name lookup and save of the item records goes
// through it, so its contents last only until the next such call.
ThdRecord current_item;
const pc::RunStateReset reset_current_item("current_item", current_item);
WpdRecord current_weapon;
const pc::RunStateReset reset_current_weapon("current_weapon", current_weapon);
ArdRecord current_armour;
const pc::RunStateReset reset_current_armour("current_armour", current_armour);

void load_thd_record(int n) {
  std::array<uint8_t, kThdRecordBytes> b{};
  // Reads into a zeroed buffer, then decodes the whole record into current_item.
  record_read(files.items, n, b.data());
  current_item = decode_thd(b.data());
}

void load_wpd_record(int n) {
  std::array<uint8_t, kWpdRecordBytes> b{};
  record_read(files.weapons, n, b.data());
  current_weapon = decode_wpd(b.data());
}

void load_ard_record(int n) {
  std::array<uint8_t, kArdRecordBytes> b{};
  record_read(files.armours, n, b.data());
  current_armour = decode_ard(b.data());
}

void save_thd_record(int n) {
  std::array<uint8_t, kThdRecordBytes> b{};
  // Writes whatever current_item holds; callers load the record, change it, then save it under the
  // same number.
  encode_thd(current_item, b.data());
  record_write(files.items, n, b.data());
}

void save_wpd_record(int n) {
  std::array<uint8_t, kWpdRecordBytes> b{};
  encode_wpd(current_weapon, b.data());
  record_write(files.weapons, n, b.data());
}

void save_ard_record(int n) {
  std::array<uint8_t, kArdRecordBytes> b{};
  encode_ard(current_armour, b.data());
  record_write(files.armours, n, b.data());
}

namespace {

// A name shown for a number from a level or a creature: one that is no record
// of the file (a damaged value) names nothing and stops nothing.
template <typename Record, size_t kBytes>
std::string name_in(RecordFile& file, int n, Record (*decode)(const uint8_t*), Record& current) {
  std::array<uint8_t, kBytes> b{};
  // A number that is no record of the file leaves a default record with an empty name; the current
  // buffer is replaced either way.
  current = record_try_read(file, n, b.data()) ? decode(b.data()) : Record{};
  return current.name;
}

}  // namespace

std::string item_name_of(int n) { return name_in<ThdRecord, kThdRecordBytes>(files.items, n, decode_thd, current_item); }

std::string weapon_name_of(int n) {
  return name_in<WpdRecord, kWpdRecordBytes>(files.weapons, n, decode_wpd, current_weapon);
}

std::string armour_name_of(int n) {
  return name_in<ArdRecord, kArdRecordBytes>(files.armours, n, decode_ard, current_armour);
}

int use_item_charge(int slot) {
  // A slot outside 1..40 reads record 0 instead.
  int n = slot >= 1 && slot <= 40 ? hero.items[size_t(slot)] : 0;
  load_thd_record(n);
  // The count is not clamped, so an item at 0 is saved as −1 and −1 is answered.
  current_item.count = int16_t(current_item.count - 1);
  save_thd_record(n);
  return current_item.count;
}

}  // namespace classic
