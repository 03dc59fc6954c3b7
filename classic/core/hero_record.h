// The hero's block, record 0 of the save file (2338 bytes). classic, the
// character creator and every writer share this one layout. Fields that no code
// names keep their stored bytes.
//
//    0 name text[30]            31 title text[30]        62 race 1..6   63 class 1..6
//   64 level 1..16              65 armour slots 1..30 (int16 each)
//  125 weapon slots 1..40 (int16)                          631 second weapon (int16)
//  633 first weapon (int16)    635 item slots 1..40 (int16)
// 1145 memorised spells 1..20  1165 experience (int32)
// 1169 skill short-distance    1170 skill long-distance  1171 skill defending
// 1172 armour level            1173 sex (1 male)         1174 WIS AGI STR CHA INT EXA PHY
// 1182 speed                   1183 maximum speed        1184 hit points  1185 maximum
// 1186 adventure base text[72] 1259 level name text[72] (empty: the outdoor map)
// 1332 page row  1333 page column  1334 x  1335 y  1336 region x  1337 region y
// 1338 hunger (uint16)         1656 effect numbers 1..100  1756 effect counters 1..100
// 1856 light counter (uint16)  1858 rowing  1859 sin flag  1860 riding
// 1861..1865 five sin flags    1866 second light flag      1867 gold (uint16)
// 1871 arrows  1872..1875 skills and STR before a Weakness  1876 learning fatigue
// 1877 spirituality  1879 honour  1880 valour  1881 honesty  1882 justice
// 1885 ridden horse (uint16)   1887 hour  1888 minute      1889 known spells 1..20
// 1911 lead state              1912 led creature (uint16)
// 1915 warning text text[20] (edge digits that anger the sky; given in talk)
// 2272 law counter (uint16)    2274 crime kind
// 2335 target x  2336 target y  2337 view half
#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kHeroRecordBytes = 2338;

enum Attribute { kWis, kAgi, kStr, kCha, kInt, kExa, kPhy };

struct HeroRecord {
  std::array<uint8_t, kHeroRecordBytes> raw{};
  std::string name, title;
  uint8_t race = 0, hero_class = 0, level = 0;
  std::array<int16_t, 31> armours{};  // slots 1..30
  std::array<int16_t, 41> weapons{};  // slots 1..40
  int16_t second_weapon = 0, first_weapon = 0;
  std::array<int16_t, 41> items{};  // slots 1..40
  std::array<uint8_t, 21> memorised_spells{};  // 1..20
  int32_t experience = 0;
  uint8_t skill_short = 0, skill_long = 0, skill_defending = 0, armour_level = 0, sex = 0;
  std::array<uint8_t, 7> attributes{};
  uint8_t speed = 0, max_speed = 0, hit_points = 0, max_hit_points = 0;
  std::string adventure_base, level_name;
  uint8_t page_row = 1, page_col = 1, x = 1, y = 1, region_x = 0, region_y = 0;
  uint16_t hunger = 0;
  std::array<uint8_t, 101> effects{}, effect_turns{};  // 1..100
  uint16_t light = 0;
  uint8_t rowing = 0, riding = 0, second_light = 0;
  std::array<uint8_t, 6> sins{};  // 1859, 1861..1865
  uint16_t gold = 0;
  uint8_t arrows = 0, learning_fatigue = 0;
  std::array<uint8_t, 4> before_weakness{};
  std::array<uint8_t, 5> virtues{};
  uint16_t horse = 0;
  uint8_t hour = 0, minute = 0;
  std::array<uint8_t, 21> known_spells{};  // 1..20
  uint8_t lead_state = 0;
  uint16_t led_creature = 0;
  std::string warning;
  uint16_t law_counter = 0;
  uint8_t crime_kind = 0, target_x = 0, target_y = 0, view_half = 1;
};

constexpr size_t kVirtueOffsets[5] = {1877, 1879, 1880, 1881, 1882};
constexpr size_t kSinOffsets[6] = {1859, 1861, 1862, 1863, 1864, 1865};

inline HeroRecord decode_hero(const uint8_t* b) {
  HeroRecord h;
  std::memcpy(h.raw.data(), b, kHeroRecordBytes);
  h.name = get_text(b, 0, 30);
  h.title = get_text(b, 31, 30);
  h.race = b[62];
  h.hero_class = b[63];
  h.level = b[64];
  for (int i = 1; i <= 30; ++i) h.armours[i] = get_i16(b, 65 + 2 * (i - 1));
  for (int i = 1; i <= 40; ++i) h.weapons[i] = get_i16(b, 125 + 2 * (i - 1));
  h.second_weapon = get_i16(b, 631);
  h.first_weapon = get_i16(b, 633);
  for (int i = 1; i <= 40; ++i) h.items[i] = get_i16(b, 635 + 2 * (i - 1));
  for (int i = 1; i <= 20; ++i) h.memorised_spells[i] = b[1145 + i - 1];
  h.experience = get_i32(b, 1165);
  h.skill_short = b[1169];
  h.skill_long = b[1170];
  h.skill_defending = b[1171];
  h.armour_level = b[1172];
  h.sex = b[1173];
  for (int i = 0; i < 7; ++i) h.attributes[i] = b[1174 + i];
  h.speed = b[1182];
  h.max_speed = b[1183];
  h.hit_points = b[1184];
  h.max_hit_points = b[1185];
  h.adventure_base = get_text(b, 1186, 72);
  h.level_name = get_text(b, 1259, 72);
  h.page_row = b[1332];
  h.page_col = b[1333];
  h.x = b[1334];
  h.y = b[1335];
  h.region_x = b[1336];
  h.region_y = b[1337];
  h.hunger = get_u16(b, 1338);
  for (int i = 1; i <= 100; ++i) {
    h.effects[i] = b[1656 + i - 1];
    h.effect_turns[i] = b[1756 + i - 1];
  }
  h.light = get_u16(b, 1856);
  h.rowing = b[1858];
  h.riding = b[1860];
  for (int i = 0; i < 6; ++i) h.sins[i] = b[kSinOffsets[i]];
  h.second_light = b[1866];
  h.gold = get_u16(b, 1867);
  h.arrows = b[1871];
  for (int i = 0; i < 4; ++i) h.before_weakness[i] = b[1872 + i];
  h.learning_fatigue = b[1876];
  for (int i = 0; i < 5; ++i) h.virtues[i] = b[kVirtueOffsets[i]];
  h.horse = get_u16(b, 1885);
  h.hour = b[1887];
  h.minute = b[1888];
  for (int i = 1; i <= 20; ++i) h.known_spells[i] = b[1889 + i - 1];
  h.lead_state = b[1911];
  h.led_creature = get_u16(b, 1912);
  h.warning = get_text(b, 1915, 20);
  h.law_counter = get_u16(b, 2272);
  h.crime_kind = b[2274];
  h.target_x = b[2335];
  h.target_y = b[2336];
  h.view_half = b[2337];
  return h;
}

inline void encode_hero(const HeroRecord& h, uint8_t* b) {
  std::memcpy(b, h.raw.data(), kHeroRecordBytes);
  put_text(b, 0, 30, h.name);
  put_text(b, 31, 30, h.title);
  b[62] = h.race;
  b[63] = h.hero_class;
  b[64] = h.level;
  for (int i = 1; i <= 30; ++i) put_u16(b, 65 + 2 * (i - 1), uint16_t(h.armours[i]));
  for (int i = 1; i <= 40; ++i) put_u16(b, 125 + 2 * (i - 1), uint16_t(h.weapons[i]));
  put_u16(b, 631, uint16_t(h.second_weapon));
  put_u16(b, 633, uint16_t(h.first_weapon));
  for (int i = 1; i <= 40; ++i) put_u16(b, 635 + 2 * (i - 1), uint16_t(h.items[i]));
  for (int i = 1; i <= 20; ++i) b[1145 + i - 1] = h.memorised_spells[i];
  put_i32(b, 1165, h.experience);
  b[1169] = h.skill_short;
  b[1170] = h.skill_long;
  b[1171] = h.skill_defending;
  b[1172] = h.armour_level;
  b[1173] = h.sex;
  for (int i = 0; i < 7; ++i) b[1174 + i] = h.attributes[i];
  b[1182] = h.speed;
  b[1183] = h.max_speed;
  b[1184] = h.hit_points;
  b[1185] = h.max_hit_points;
  put_text(b, 1186, 72, h.adventure_base);
  put_text(b, 1259, 72, h.level_name);
  b[1332] = h.page_row;
  b[1333] = h.page_col;
  b[1334] = h.x;
  b[1335] = h.y;
  b[1336] = h.region_x;
  b[1337] = h.region_y;
  put_u16(b, 1338, h.hunger);
  for (int i = 1; i <= 100; ++i) {
    b[1656 + i - 1] = h.effects[i];
    b[1756 + i - 1] = h.effect_turns[i];
  }
  put_u16(b, 1856, h.light);
  b[1858] = h.rowing;
  b[1860] = h.riding;
  for (int i = 0; i < 6; ++i) b[kSinOffsets[i]] = h.sins[i];
  b[1866] = h.second_light;
  put_u16(b, 1867, h.gold);
  b[1871] = h.arrows;
  for (int i = 0; i < 4; ++i) b[1872 + i] = h.before_weakness[i];
  b[1876] = h.learning_fatigue;
  for (int i = 0; i < 5; ++i) b[kVirtueOffsets[i]] = h.virtues[i];
  put_u16(b, 1885, h.horse);
  b[1887] = h.hour;
  b[1888] = h.minute;
  for (int i = 1; i <= 20; ++i) b[1889 + i - 1] = h.known_spells[i];
  b[1911] = h.lead_state;
  put_u16(b, 1912, h.led_creature);
  put_text(b, 1915, 20, h.warning);
  put_u16(b, 2272, h.law_counter);
  b[2274] = h.crime_kind;
  b[2335] = h.target_x;
  b[2336] = h.target_y;
  b[2337] = h.view_half;
}

}  // namespace classic
