// Reads and writes the item data records through the files the loaders opened.
#include "classic/core/item_records.h"

#include "classic/core/game_state.h"

namespace classic {

ThdRecord current_item;
WpdRecord current_weapon;
ArdRecord current_armour;

void load_thd_record(int n) {
  std::array<uint8_t, kThdRecordBytes> b{};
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

std::string item_name_of(int n) {
  load_thd_record(n);
  return current_item.name;
}

std::string weapon_name_of(int n) {
  load_wpd_record(n);
  return current_weapon.name;
}

std::string armour_name_of(int n) {
  load_ard_record(n);
  return current_armour.name;
}

int use_item_charge(int slot) {
  int n = slot >= 1 && slot <= 40 ? hero.items[size_t(slot)] : 0;
  load_thd_record(n);
  current_item.count = int16_t(current_item.count - 1);
  save_thd_record(n);
  return current_item.count;
}

}  // namespace classic
