// The creature record (163 bytes) of an adventure's ".CRD" file and of the
// working creature file. Platform-free for caveforg and the adventure tool.
// Its fields are listed once, in `CrdRecord::fields`; the bytes no field names
// yet (140..145, 148..149, 156..160) keep their stored values.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kCrdRecordBytes = 163;

// The race of a people, a creature record's `race`; 0 for the others.
namespace people {
inline constexpr uint8_t kOrcish = 1, kHissing = 2, kDwarvish = 3, kElvish = 4;
}  // namespace people

struct CrdRecord {
  std::array<uint8_t, kCrdRecordBytes> raw{};
  std::string name, glyph, personal_name, speech;
  uint8_t active = 0, fierceness = 0, role = 0, wits = 0, hit_points = 0, armour_class = 0, attack_skill = 0,
          missile_skill = 0, defence = 0, max_hit_points = 0, speed = 0, gold = 0, attitude = 0, talk = 0,
          race = 0;
  std::array<uint8_t, 4> attack_types{}, damage_dice{}, weapons{}, armours{};
  std::array<uint16_t, 4> items{};
  uint8_t price = 0;  // a service's price or markup, a whore's price, a banker's fee in percent
  uint8_t were = 0, undead = 0, tool_byte = 0;  // marks the tools test; 107 the byte they read
  int16_t vanish_countdown = 0;                   // above 0: counts down while seen, then gone
  uint16_t law_value = 0;                         // the law and guards' value
  std::array<uint8_t, 3> law_bytes{};             // 150..152, the talk and law bytes
  uint8_t trigger_row = 0, evil_soul = 0, token_armour = 0, second_talk = 0, guard_byte = 0;

  template <class Io, class Self>
  static void fields(Io& io, Self& r) {
    io.text(0, 30, r.name);
    io.text(31, 1, r.glyph);
    io.text(33, 30, r.personal_name);
    io.u8(64, r.were);
    io.u8(65, r.undead);
    io.u8(66, r.active);
    io.u8(67, r.fierceness);
    io.u8(68, r.role);
    io.u8(69, r.wits);
    io.u8(70, r.hit_points);
    io.text(71, 30, r.speech);
    io.u8(102, r.price);
    io.u8(103, r.armour_class);
    io.u8(104, r.attack_skill);
    io.u8(105, r.missile_skill);
    io.u8(106, r.defence);
    io.u8(107, r.tool_byte);
    io.u8(108, r.max_hit_points);
    io.u8(109, r.speed);
    io.u8s(110, r.attack_types);
    io.u8s(114, r.damage_dice);
    io.u8s(118, r.weapons);
    io.u8s(122, r.armours);
    io.u16s(126, r.items);
    io.u8(134, r.gold);
    io.u8(135, r.attitude);
    io.u8(136, r.talk);
    io.u8(137, r.race);
    io.i16(138, r.vanish_countdown);
    io.u16(146, r.law_value);
    io.u8s(150, r.law_bytes);
    io.u8(153, r.trigger_row);
    io.u8(154, r.evil_soul);
    io.u8(155, r.token_armour);
    io.u8(161, r.second_talk);
    io.u8(162, r.guard_byte);
  }
};

inline CrdRecord decode_crd(const uint8_t* b) { return read_record<CrdRecord>(b); }
inline void encode_crd(const CrdRecord& r, uint8_t* b) { write_record(r, b); }

}  // namespace classic
