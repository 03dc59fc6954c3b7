// The player character's record: identity, attributes, skills, rituals, the
// pack, the body's condition and wounds, the clock, the place in the world and
// the things carried across map changes. One global instance; written whole as
// the character's save file, so its 2767-byte layout is a file format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace ndv {

constexpr size_t kPlayerBytes = 2767;
constexpr int kSkillCount = 50;
constexpr int kSkillNameBytes = 12;
constexpr int kInventoryRows = 50;
constexpr int kPlayerWoundSlots = 20;
constexpr int kRitualSlots = 50;
constexpr int kCarriedThings = 50;
constexpr int kThingBytes = 11;

// The 50 skills, column by column as the file holds them.
struct SkillTable {
  char names[kSkillCount][kSkillNameBytes];
  uint8_t aptitude[kSkillCount];
  uint8_t level[kSkillCount];
  uint8_t bonus[kSkillCount];          // temporary bonus
  uint8_t bonus_minutes[kSkillCount];  // minutes the bonus has left
  int32_t use_count[kSkillCount];
  int32_t success_count[kSkillCount];
};

// The 20 wound slots, column by column.
struct WoundTable {
  uint8_t severity[kPlayerWoundSlots];
  uint8_t side[kPlayerWoundSlots];
  uint8_t bleeding[kPlayerWoundSlots];
  uint8_t body_part[kPlayerWoundSlots];
  uint8_t kind[kPlayerWoundSlots];
  uint8_t injury[kPlayerWoundSlots];
};

struct Player {
  char name[13];
  uint8_t culture;
  char culture_name[18];
  SkillTable skill_table;
  uint8_t rituals_known[kRitualSlots];
  uint8_t rituals_unlearnt[kRitualSlots];
  uint8_t in_shop;
  uint8_t reserved_1333[20];
  int32_t portrait;
  char missing_parts[40];
  int32_t body_warmth;
  int32_t forest_favour;
  int32_t water_favour;
  int32_t guardian_acts;
  uint8_t obligations[100];
  int32_t inventory_ids[kInventoryRows];
  int32_t inventory_counts[kInventoryRows];
  uint8_t posture;
  char world_dir_upper[9];
  char world_dir[9];
  char map_name[12];
  uint8_t arrival_code;
  uint8_t talk_day_count;
  int32_t pending_scenario;
  int32_t return_level;  // the map kind a map exit leads back to: world or local
  uint8_t world_columns;
  uint8_t world_rows;
  int32_t hunger;
  int32_t thirst;
  int32_t tiredness;
  float distance_km;
  WoundTable player_wound_table;
  int32_t reserved_2092;
  uint8_t wound_healing[kPlayerWoundSlots];
  uint8_t saved_x;
  uint8_t saved_y;
  uint8_t saved_heading;
  uint8_t world_cell_x;
  uint8_t world_cell_y;
  char world_sheet[12];
  uint8_t local_cell_x;
  uint8_t local_cell_y;
  char local_map[12];
  uint8_t hour;
  uint8_t minute;
  uint8_t start_region;
  float fatigue;
  int32_t pain;
  float carried_weight;
  int32_t blood_loss;
  int32_t body_weight;
  int32_t height;
  int32_t frame;
  int32_t phobia;
  uint8_t starvation_penalty;
  uint8_t strength;
  uint8_t agility;
  uint8_t day;
  uint8_t reserved_2186;
  uint8_t dexterity;
  uint8_t speed;
  uint8_t start_day;
  uint8_t endurance;
  uint8_t smell_taste;
  uint8_t start_month;
  uint8_t start_year;
  uint8_t eyesight;
  uint8_t touch;
  uint8_t will;
  uint8_t month;
  uint8_t year;
  uint8_t intelligence;
  uint8_t hearing;
  float coins;
  uint8_t merit;
  int32_t place_serial;
  int32_t day_counter;
  uint8_t in_wild;
  uint8_t reserved_2215;
  // 50 things of 11 bytes (x, y, kind, count, id), kept as the file holds them;
  // the thing-list code reads and writes them.
  uint8_t carried_things[kCarriedThings * kThingBytes];
  uint8_t reserved_2766;
};

// The player character; all zero until a character is made or loaded.
extern Player player;

// Byte offsets of the record's fields.
namespace player_offset {
constexpr size_t name = 0, culture = 13, culture_name = 14;
constexpr size_t skill_names = 32, skill_aptitude = 632, skill_level = 682, skill_bonus = 732,
                 skill_bonus_minutes = 782, skill_use_count = 832, skill_success_count = 1032;
constexpr size_t rituals_known = 1232, rituals_unlearnt = 1282, in_shop = 1332,
                 reserved_1333 = 1333, portrait = 1353, missing_parts = 1357,
                 body_warmth = 1397, forest_favour = 1401, water_favour = 1405,
                 guardian_acts = 1409, obligations = 1413;
constexpr size_t inventory_ids = 1513, inventory_counts = 1713;
constexpr size_t posture = 1913, world_dir_upper = 1914, world_dir = 1923, map_name = 1932,
                 arrival_code = 1944, talk_day_count = 1945, pending_scenario = 1946,
                 return_level = 1950, world_columns = 1954, world_rows = 1955, hunger = 1956,
                 thirst = 1960, tiredness = 1964, distance_km = 1968;
constexpr size_t wound_severity = 1972, wound_side = 1992, wound_bleeding = 2012,
                 wound_body_part = 2032, wound_kind = 2052, wound_injury = 2072,
                 reserved_2092 = 2092, wound_healing = 2096;
constexpr size_t saved_x = 2116, saved_y = 2117, saved_heading = 2118, world_cell_x = 2119,
                 world_cell_y = 2120, world_sheet = 2121, local_cell_x = 2133,
                 local_cell_y = 2134, local_map = 2135, hour = 2147, minute = 2148,
                 start_region = 2149;
constexpr size_t fatigue = 2150, pain = 2154, carried_weight = 2158, blood_loss = 2162,
                 body_weight = 2166, height = 2170, frame = 2174, phobia = 2178,
                 starvation_penalty = 2182;
constexpr size_t strength = 2183, agility = 2184, day = 2185, reserved_2186 = 2186,
                 dexterity = 2187, speed = 2188, start_day = 2189, endurance = 2190,
                 smell_taste = 2191, start_month = 2192, start_year = 2193, eyesight = 2194,
                 touch = 2195, will = 2196, month = 2197, year = 2198, intelligence = 2199,
                 hearing = 2200, coins = 2201, merit = 2205, place_serial = 2206,
                 day_counter = 2210, in_wild = 2214, reserved_2215 = 2215,
                 carried_things = 2216, reserved_2766 = 2766;
}  // namespace player_offset

// The record from its file image, and back.
Player read_player(std::span<const uint8_t, kPlayerBytes> bytes);
void write_player(const Player& record, std::span<uint8_t, kPlayerBytes> bytes);
// The largest need, pain, fatigue or load a loaded record keeps.
constexpr int32_t kLargestBodyValue = 1000000;
// Keeps a loaded record's numbers where the game's sums can reckon with them,
// each within the range its field list gives it: a float that is not a number
// or infinite becomes 0 first; the needs, pain, fatigue, load, blood loss, the
// day counter and the pack's counts within 0..kLargestBodyValue; the warmth,
// the guardians' favours and the other signed measures within
// -kLargestBodyValue..kLargestBodyValue.
void bound_player_values(Player& record);

}  // namespace ndv
