// The creature record: every animal and person of the game, in the scene's 100
// slots, in the creature files and in the single partner record.
#pragma once
#include <cstdint>

namespace ndv {

constexpr int kCreatureSlots = 100;
constexpr int kCreatureItems = 20;
constexpr int kCreatureWorn = 5;
constexpr int kWeaponGroups = 4;

// The fields in file order (431 bytes in the files, little-endian).
struct Creature {
  uint8_t body;  // body type; 0 = empty slot
  uint8_t relation;
  uint8_t predator;
  uint8_t picture;
  char shown_name[40];
  char personal_name[16];
  char talk_name[9];
  uint8_t face;
  uint8_t alert;
  int32_t adventure_score;
  uint8_t reach;
  uint8_t attitude;
  uint8_t patience;
  uint8_t mode;
  uint8_t fight_state;
  uint8_t activity;
  uint8_t routine_flag;
  uint8_t routine;
  uint8_t routine_hours;
  uint8_t saved_mode;
  uint8_t reserved_85;
  uint8_t goal_x;
  uint8_t goal_y;
  uint8_t reserved_88;
  uint8_t timer_kind;
  int32_t timer;
  int32_t turns_here;
  int32_t milked_day;
  uint8_t target;
  uint8_t reserved_103;
  char reserved_104[13];
  uint8_t days_left;
  uint8_t knowledge;
  uint8_t greeting;
  uint8_t size;
  uint8_t intelligence;
  uint8_t strength;
  uint8_t endurance;
  uint8_t dexterity;
  uint8_t agility;
  uint8_t smell;
  uint8_t hearing;
  char cries[2][10];
  int32_t number;
  uint8_t courage;
  uint8_t resolve;
  uint8_t approach;
  uint8_t temperament;
  uint8_t group_role;
  int32_t reserved_157;
  int32_t reserved_161;
  uint8_t speed;
  uint8_t bleeding;
  uint8_t posture;
  uint8_t reserved_168;
  uint8_t dodge;
  char body_code[10];
  uint8_t injury;
  float fatigue;
  uint8_t penalty;
  uint8_t talk_phase;
  char attack_name[3][12];
  uint8_t attack_bonus[3];
  uint8_t attack_kind[3];
  uint8_t attack_chance[3];
  uint8_t protection[6];
  uint8_t skin_protection;
  char weapon_group[kWeaponGroups][12];
  uint8_t weapon_skill[kWeaponGroups];
  int32_t wielded;
  int32_t Item[kCreatureItems];
  uint8_t item_count[kCreatureItems];
  int32_t worn[kCreatureWorn];
  float money;
  int32_t day_stamp;
  int32_t visits;
  int32_t talks;
};

// The scene's creatures; a slot is empty when its body is 0.
extern Creature creature_table[kCreatureSlots];
// The creature number of each slot, 0 for a free slot.
extern int32_t slot_numbers[kCreatureSlots];
// The one work record: conversation partner, generator template, roster reads.
extern Creature partner_record;

// The creature that a slot (0..99) or a creature id (1000..1099) names, or
// nullptr for anything else.
Creature* creature_in_slot(int slot_or_id);

}  // namespace ndv
