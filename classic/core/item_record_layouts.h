// The three item data records of an adventure: items (".THD", 41 bytes),
// weapons (".WPD", 117 bytes) and armours (".ARD", 42 bytes). Bytes the game does
// not name keep their stored values. Platform-free: caveforg and the adventure
// tool write the same records.
//
// thd: 0 name text[30], 31 type (1 food, 2 potion, 3 wand, 5 tool, 6 scroll,
//      8 staff), 32 count int16, 34 price, 35 subtype, 39 information record.
// wpd: 0 name text[20], 21 sound list text[20], 42 hands, 43 magical, 45 damage
//      die, 46 price, 47 throwable, 48 range, 49 class, 50 to-hit bonus,
//      51 damage bonus, 52 information record, 53 weight, 57 five attack modes.
// ard: 0 name text[30], 31 place worn (1..11), 32 protection, 33 price int16,
//      35 weight, 39 information record.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kThdRecordBytes = 41;
constexpr size_t kWpdRecordBytes = 117;
constexpr size_t kArdRecordBytes = 42;

struct ThdRecord {
  std::array<uint8_t, kThdRecordBytes> raw{};
  std::string name;
  uint8_t type = 0;
  int16_t count = 0;
  uint8_t price = 0, subtype = 0, info = 0;
};

struct WpdRecord {
  std::array<uint8_t, kWpdRecordBytes> raw{};
  std::string name, sounds;
  uint8_t hands = 0, magical = 0, damage_die = 0, price = 0, throwable = 0, range = 0, weapon_class = 0,
          to_hit = 0, damage_bonus = 0, info = 0, weight = 0;
  std::array<uint8_t, 5> modes{};
};

struct ArdRecord {
  std::array<uint8_t, kArdRecordBytes> raw{};
  std::string name;
  uint8_t place = 0, protection = 0;
  int16_t price = 0;
  uint8_t weight = 0, info = 0;
};

inline ThdRecord decode_thd(const uint8_t* b) {
  ThdRecord r;
  std::memcpy(r.raw.data(), b, kThdRecordBytes);
  r.name = get_text(b, 0, 30);
  r.type = b[31];
  r.count = get_i16(b, 32);
  r.price = b[34];
  r.subtype = b[35];
  r.info = b[39];
  return r;
}
inline void encode_thd(const ThdRecord& r, uint8_t* b) {
  std::memcpy(b, r.raw.data(), kThdRecordBytes);
  put_text(b, 0, 30, r.name);
  b[31] = r.type;
  put_u16(b, 32, uint16_t(r.count));
  b[34] = r.price;
  b[35] = r.subtype;
  b[39] = r.info;
}

inline WpdRecord decode_wpd(const uint8_t* b) {
  WpdRecord r;
  std::memcpy(r.raw.data(), b, kWpdRecordBytes);
  r.name = get_text(b, 0, 20);
  r.sounds = get_text(b, 21, 20);
  r.hands = b[42];
  r.magical = b[43];
  r.damage_die = b[45];
  r.price = b[46];
  r.throwable = b[47];
  r.range = b[48];
  r.weapon_class = b[49];
  r.to_hit = b[50];
  r.damage_bonus = b[51];
  r.info = b[52];
  r.weight = b[53];
  for (int i = 0; i < 5; ++i) r.modes[i] = b[57 + i];
  return r;
}
inline void encode_wpd(const WpdRecord& r, uint8_t* b) {
  std::memcpy(b, r.raw.data(), kWpdRecordBytes);
  put_text(b, 0, 20, r.name);
  put_text(b, 21, 20, r.sounds);
  b[42] = r.hands;
  b[43] = r.magical;
  b[45] = r.damage_die;
  b[46] = r.price;
  b[47] = r.throwable;
  b[48] = r.range;
  b[49] = r.weapon_class;
  b[50] = r.to_hit;
  b[51] = r.damage_bonus;
  b[52] = r.info;
  b[53] = r.weight;
  for (int i = 0; i < 5; ++i) b[57 + i] = r.modes[i];
}

inline ArdRecord decode_ard(const uint8_t* b) {
  ArdRecord r;
  std::memcpy(r.raw.data(), b, kArdRecordBytes);
  r.name = get_text(b, 0, 30);
  r.place = b[31];
  r.protection = b[32];
  r.price = get_i16(b, 33);
  r.weight = b[35];
  r.info = b[39];
  return r;
}
inline void encode_ard(const ArdRecord& r, uint8_t* b) {
  std::memcpy(b, r.raw.data(), kArdRecordBytes);
  put_text(b, 0, 30, r.name);
  b[31] = r.place;
  b[32] = r.protection;
  put_u16(b, 33, uint16_t(r.price));
  b[35] = r.weight;
  b[39] = r.info;
}

}  // namespace classic
