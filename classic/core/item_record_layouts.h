// The three item data records of an adventure: items (".THD", 41 bytes),
// weapons (".WPD", 117 bytes) and armours (".ARD", 42 bytes). Platform-free:
// caveforg and the adventure tool write the same records. Each record's fields
// are listed once, in its `fields`; the bytes no field names keep their stored
// values. Values: the item type is 1 food, 2 potion, 3 wand, 5 tool, 6 scroll,
// 8 staff; an armour's place worn is 1..11.
#pragma once
#include <array>
#include <cstdint>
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
  uint8_t price = 0, subtype = 0, guilt = 0, info = 0;  // guilt 1: the thing belongs to somebody

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.text(0, 30, r.name);
    io.u8(31, r.type);
    io.i16(32, r.count);
    io.u8(34, r.price);
    io.u8(35, r.subtype);
    io.u8(37, r.guilt);
    io.u8(39, r.info);
  }
};

struct WpdRecord {
  std::array<uint8_t, kWpdRecordBytes> raw{};
  std::string name, sounds;
  uint8_t hands = 0, magical = 0, damage_die = 0, price = 0, throwable = 0, range = 0, weapon_class = 0,
          to_hit = 0, damage_bonus = 0, info = 0, weight = 0;
  std::array<uint8_t, 5> modes{};

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.text(0, 20, r.name);
    io.text(21, 20, r.sounds);
    io.u8(42, r.hands);
    io.u8(43, r.magical);
    io.u8(45, r.damage_die);
    io.u8(46, r.price);
    io.u8(47, r.throwable);
    io.u8(48, r.range);
    io.u8(49, r.weapon_class);
    io.u8(50, r.to_hit);
    io.u8(51, r.damage_bonus);
    io.u8(52, r.info);
    io.u8(53, r.weight);
    io.u8s(57, r.modes);
  }
};

struct ArdRecord {
  std::array<uint8_t, kArdRecordBytes> raw{};
  std::string name;
  uint8_t place = 0, protection = 0;
  int16_t price = 0;
  uint8_t weight = 0, guilt = 0, info = 0;  // guilt 1: the thing belongs to somebody

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.text(0, 30, r.name);
    io.u8(31, r.place);
    io.u8(32, r.protection);
    io.i16(33, r.price);
    io.u8(35, r.weight);
    io.u8(37, r.guilt);
    io.u8(39, r.info);
  }
};

inline ThdRecord decode_thd(const uint8_t* b) { return read_record<ThdRecord>(b); }
inline void encode_thd(const ThdRecord& r, uint8_t* b) { write_record(r, b); }
inline WpdRecord decode_wpd(const uint8_t* b) { return read_record<WpdRecord>(b); }
inline void encode_wpd(const WpdRecord& r, uint8_t* b) { write_record(r, b); }
inline ArdRecord decode_ard(const uint8_t* b) { return read_record<ArdRecord>(b); }
inline void encode_ard(const ArdRecord& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
