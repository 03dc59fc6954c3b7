// The creature record (163 bytes) of an adventure's ".CRD" file and of the
// working creature file. Only the fields the game names are decoded; every other
// byte keeps its stored value. Platform-free for caveforg and the adventure tool.
//
// 0 name text[30], 31 glyph text[1], 33 personal name text[30], 64 were mark,
// 65 undead mark, 66 active, 67 fierceness, 68 role, 69 wits, 70 hit points,
// 71 speech line text[30], 102 price byte, 103 armour class, 104 attack skill,
// 105 missile skill, 106 defence, 108 maximum hit points, 109 speed,
// 110 attack types (4), 114 damage dice (4), 118 weapons (4), 122 armours (4),
// 126 items (4 x uint16), 134 gold, 135 attitude, 136 talk record, 137 race.
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kCrdRecordBytes = 163;

struct CrdRecord {
  std::array<uint8_t, kCrdRecordBytes> raw{};
  std::string name, glyph, personal_name, speech;
  uint8_t active = 0, fierceness = 0, role = 0, wits = 0, hit_points = 0, armour_class = 0, attack_skill = 0,
          missile_skill = 0, defence = 0, max_hit_points = 0, speed = 0, gold = 0, attitude = 0, talk = 0,
          race = 0;
  std::array<uint8_t, 4> attack_types{}, damage_dice{}, weapons{}, armours{};
  std::array<uint16_t, 4> items{};
};

inline CrdRecord decode_crd(const uint8_t* b) {
  CrdRecord r;
  std::memcpy(r.raw.data(), b, kCrdRecordBytes);
  r.name = get_text(b, 0, 30);
  r.glyph = get_text(b, 31, 1);
  r.personal_name = get_text(b, 33, 30);
  r.active = b[66];
  r.fierceness = b[67];
  r.role = b[68];
  r.wits = b[69];
  r.hit_points = b[70];
  r.speech = get_text(b, 71, 30);
  r.armour_class = b[103];
  r.attack_skill = b[104];
  r.missile_skill = b[105];
  r.defence = b[106];
  r.max_hit_points = b[108];
  r.speed = b[109];
  for (int i = 0; i < 4; ++i) {
    r.attack_types[i] = b[110 + i];
    r.damage_dice[i] = b[114 + i];
    r.weapons[i] = b[118 + i];
    r.armours[i] = b[122 + i];
    r.items[i] = get_u16(b, 126 + 2 * i);
  }
  r.gold = b[134];
  r.attitude = b[135];
  r.talk = b[136];
  r.race = b[137];
  return r;
}

inline void encode_crd(const CrdRecord& r, uint8_t* b) {
  std::memcpy(b, r.raw.data(), kCrdRecordBytes);
  put_text(b, 0, 30, r.name);
  put_text(b, 31, 1, r.glyph);
  put_text(b, 33, 30, r.personal_name);
  b[66] = r.active;
  b[67] = r.fierceness;
  b[68] = r.role;
  b[69] = r.wits;
  b[70] = r.hit_points;
  put_text(b, 71, 30, r.speech);
  b[103] = r.armour_class;
  b[104] = r.attack_skill;
  b[105] = r.missile_skill;
  b[106] = r.defence;
  b[108] = r.max_hit_points;
  b[109] = r.speed;
  for (int i = 0; i < 4; ++i) {
    b[110 + i] = r.attack_types[i];
    b[114 + i] = r.damage_dice[i];
    b[118 + i] = r.weapons[i];
    b[122 + i] = r.armours[i];
    put_u16(b, 126 + 2 * i, r.items[i]);
  }
  b[134] = r.gold;
  b[135] = r.attitude;
  b[136] = r.talk;
  b[137] = r.race;
}

}  // namespace classic
