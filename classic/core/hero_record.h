// The hero's block, record 0 of the save file (2338 bytes). classic, the
// character creator and every writer share this one layout: its fields are
// listed once, in `HeroRecord::fields`; the bytes no field names keep their
// stored values.
#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "classic/core/record_bytes.h"

namespace classic {

constexpr size_t kHeroRecordBytes = 2338;

// What a loaded hero's experience is held to: many levels' worth, and room
// above it for every reward the game adds.
inline constexpr Range kExperienceRange{0, 1000000000};

enum Attribute { kWis, kAgi, kStr, kCha, kInt, kExa, kPhy };

// The hero's five virtues, in the order of `virtues`.
enum Virtue { kSpirituality, kHonour, kValour, kHonesty, kJustice };
// The hero's sin flags, in the order of `sins`: each set by its deed and
// cleared by its confession.
enum SinFlag { kWhoringSin, kNeedlessFightingSin, kDrunkRageSin, kLieSin, kInjusticeSin, kStealingSin };

// The hero's armour slots: 1..kCarriedArmours carried, kFirstWornArmour..
// kLastWornArmour worn.
inline constexpr int kCarriedArmours = 10, kFirstWornArmour = 11, kLastWornArmour = 20;

// The hero's effect slots (the hero_effect_list): slots 1..kEffectSlots, each
// an effect number (0 empty) and its 8-bit counter of turns left.
inline constexpr int kEffectSlots = 100;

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
  uint8_t speed_spells = 0;  // signed: what the speed spells add to the speed now
  uint8_t speed = 0, max_speed = 0, hit_points = 0, max_hit_points = 0;
  std::string adventure_base, level_name;
  uint8_t page_row = 1, page_col = 1, x = 1, y = 1, region_x = 0, region_y = 0;
  uint16_t hunger = 0;
  std::array<uint8_t, kEffectSlots + 1> effects{}, effect_turns{};  // 1..kEffectSlots
  uint16_t light = 0;
  uint8_t rowing = 0, riding = 0, second_light = 0;
  std::array<uint8_t, 6> sins{};  // by SinFlag: 1859, 1861..1865
  uint16_t gold = 0;
  uint8_t arrows = 0, learning_fatigue = 0;
  std::array<uint8_t, 4> before_weakness{};
  std::array<uint8_t, 5> virtues{};  // by Virtue
  uint16_t horse = 0;
  uint8_t hour = 0, minute = 0;
  std::array<uint8_t, 21> known_spells{};  // 1..20
  uint8_t lead_state = 0;
  uint16_t led_creature = 0;
  std::string warning;
  uint16_t law_counter = 0;
  uint8_t crime_kind = 0, target_x = 0, target_y = 0, view_half = 1;

  template <class Io, class Self>
  static void fields(Io& io, Self& h) {
    io.text(0, 30, h.name);
    io.text(31, 30, h.title);
    io.u8(62, h.race);  // 1..6
    io.u8(63, h.hero_class);  // 1..6
    io.u8(64, h.level);  // 1..16
    io.i16s(65, h.armours, 1);
    io.i16s(125, h.weapons, 1);
    io.i16(631, h.second_weapon);
    io.i16(633, h.first_weapon);
    io.i16s(635, h.items, 1);
    io.u8s(1145, h.memorised_spells, 1);
    io.i32(1165, h.experience, kExperienceRange);
    io.u8(1169, h.skill_short);
    io.u8(1170, h.skill_long);
    io.u8(1171, h.skill_defending);
    io.u8(1172, h.armour_level);
    io.u8(1173, h.sex);  // 1 male
    io.u8s(1174, h.attributes);  // in the order of Attribute
    io.u8(1181, h.speed_spells);  // given back when they end
    io.u8(1182, h.speed);
    io.u8(1183, h.max_speed);
    io.u8(1184, h.hit_points);
    io.u8(1185, h.max_hit_points);
    io.text(1186, 72, h.adventure_base);
    io.text(1259, 72, h.level_name);  // empty: the outdoor map
    io.u8(1332, h.page_row);
    io.u8(1333, h.page_col);
    io.u8(1334, h.x);
    io.u8(1335, h.y);
    io.u8(1336, h.region_x);
    io.u8(1337, h.region_y);
    io.u16(1338, h.hunger);
    io.u8s(1656, h.effects, 1);
    io.u8s(1756, h.effect_turns, 1);
    io.u16(1856, h.light);
    io.u8(1858, h.rowing);
    io.u8(1859, h.sins[0]);
    io.u8(1860, h.riding);
    io.u8s(1861, h.sins, 1);
    io.u8(1866, h.second_light);
    io.u16(1867, h.gold);
    io.u8(1871, h.arrows);
    io.u8s(1872, h.before_weakness);  // skills and STR before a Weakness
    io.u8(1876, h.learning_fatigue);
    io.u8(1877, h.virtues[0]);
    io.u8s(1879, h.virtues, 1);
    io.u16(1885, h.horse);  // the ridden horse
    io.u8(1887, h.hour);
    io.u8(1888, h.minute);
    io.u8s(1889, h.known_spells, 1);
    io.u8(1911, h.lead_state);
    io.u16(1912, h.led_creature);
    io.text(1915, 20, h.warning);  // edge digits that anger the sky; given in talk
    io.u16(2272, h.law_counter);
    io.u8(2274, h.crime_kind);
    io.u8(2335, h.target_x);
    io.u8(2336, h.target_y);
    io.u8(2337, h.view_half);
  }
};

inline HeroRecord decode_hero(const uint8_t* b) { return read_record<HeroRecord>(b); }
// The hero of a save as the game plays him: every number within its range.
inline HeroRecord load_hero(const uint8_t* b) {
  HeroRecord hero = decode_hero(b);
  bound_record(hero);
  return hero;
}
inline void encode_hero(const HeroRecord& h, uint8_t* b) { write_record(h, b); }

}  // namespace classic
