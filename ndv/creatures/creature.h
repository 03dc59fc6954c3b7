// The creature record: every animal and person of the game, in the scene's 100
// slots, in the creature files and in the single partner record.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace ndv {

constexpr size_t kCreatureRecordBytes = 431;
// milked_day of a creature milked while the day counter was 0.
constexpr int32_t kMilkedOnDayZero = -1;
constexpr int kCreatureSlots = 100;
constexpr int kCreatureItems = 20;
constexpr int kCreatureWorn = 5;
constexpr int kWeaponGroups = 4;
// A creature's reach is the highest aiming zone its blows land on: 0 the head
// and everything below it, down to 3, the legs only.
constexpr uint8_t kReachLegsOnly = 3;
// A creature in the thing list: its slot + 1000; 1000 alone means none.
constexpr int kCreatureIdOffset = 1000;
constexpr int kNoCreature = 1000;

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
  // The day counter of its last milking; 0 when it was never milked (so every
  // creature starts so), and kMilkedOnDayZero for a milking on day 0.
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
  uint8_t reserved_168;  // a second skill value of people, not read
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

// Byte offsets of the record's fields, the same in every creature file.
namespace creature_offset {
constexpr size_t body = 0, relation = 1, predator = 2, picture = 3, shown_name = 4,
                 personal_name = 44, talk_name = 60, face = 69, alert = 70, adventure_score = 71,
                 reach = 75, attitude = 76, patience = 77, mode = 78, fight_state = 79,
                 activity = 80, routine_flag = 81, routine = 82, routine_hours = 83,
                 saved_mode = 84, reserved_85 = 85, goal_x = 86, goal_y = 87, reserved_88 = 88,
                 timer_kind = 89, timer = 90, turns_here = 94, milked_day = 98, target = 102,
                 reserved_103 = 103, reserved_104 = 104, days_left = 117, knowledge = 118,
                 greeting = 119, size = 120, intelligence = 121, strength = 122, endurance = 123,
                 dexterity = 124, agility = 125, smell = 126, hearing = 127, cries = 128,
                 number = 148, courage = 152, resolve = 153, approach = 154, temperament = 155,
                 group_role = 156, reserved_157 = 157, reserved_161 = 161, speed = 165,
                 bleeding = 166, posture = 167, reserved_168 = 168, dodge = 169, body_code = 170,
                 injury = 180, fatigue = 181, penalty = 185, talk_phase = 186, attack_name = 187,
                 attack_bonus = 223, attack_kind = 226, attack_chance = 229, protection = 232,
                 skin_protection = 238, weapon_group = 239, weapon_skill = 287, wielded = 291,
                 Item = 295, item_count = 375, worn = 395, money = 415, day_stamp = 419,
                 visits = 423, talks = 427;
}  // namespace creature_offset

// Body types; an empty slot or record has none.
enum BodyType : uint8_t {
  kBodyNone = 0, kBodyHuman = 1, kBodyHare = 2, kBodyWolf = 3, kBodyBear = 4, kBodySwine = 5, kBodyCattle = 7,
  kBodyBull = 8, kBodySheep = 9, kBodyDeer = 10, kBodySnake = 11, kBodyLynx = 12,
  kBodyRodent = 13, kBodyDog = 15, kBodyHorse = 17, kBodyFox = 18, kBodyBeaver = 19,
  kBodyGlutton = 20, kBodyGrouse = 21, kBodyBadger = 22, kBodyMustelid = 23,
};

// Relations to the player.
enum Relation : uint8_t {
  kRelationNone = 0, kRelationBeggar = 4, kRelationForeignTrader = 5, kRelationBard = 6,
  kRelationOutlaw = 7, kRelationLeashed = 9, kRelationSoldier = 10, kRelationAdventurer = 11,
  kRelationWoodsman = 12, kRelationMedicineMan = 13, kRelationWoman = 14, kRelationChild = 15,
  kRelationSpouse = 16,
};

// Behaviour states.
enum CreatureMode : uint8_t {
  kModeIdle = 0, kModeHostile = 1, kModeAttacking = 2, kModeTrading = 3, kModeFleeing = 4,
  kModeWithdrawing = 5, kModePartyMember = 6, kModeAsleep = 8, kModeAwaitingPayment = 10,
  kModeAwaitingKit = 11, kModeWaiting = 12,
  // Set by nothing; a record that holds it watches the player as the warlike modes do.
  kModeUnused = 7,
};

// How a creature stands; the player's own posture takes the first four.
enum Posture : uint8_t {
  kPostureStanding = 0, kPostureLying = 1, kPostureInShock = 3, kPostureUnconscious = 4,
  kPostureFlying = 5, kPostureUpATree = 6,
};

// How far a creature is in a fight: wavering it withdraws, cornered it turns
// on the player next to it, fighting it strikes the creature in its target.
enum FightState : uint8_t {
  kFightNone = 0, kFightWavering = 1, kFightCornered = 2, kFightingTarget = 3,
};

// Attitude toward the player: people from strange (0) to friendly (4), higher
// is friendlier; an animal bought or tied belongs to the player; an angry one
// never answers talk.
enum Attitude : uint8_t {
  kAttitudeStrange = 0, kAttitudeRude = 1, kAttitudeWary = 2, kAttitudePolite = 3,
  kAttitudeFriendly = 4, kAttitudeOwned = 20, kAttitudeAngry = 255,
};

// How an idle animal answers the player (react_by_temperament); only a tame
// one may be leashed or sold.
enum Temperament : uint8_t {
  kTemperamentShy = 1, kTemperamentTame = 2, kTemperamentSkittish = 3, kTemperamentCalm = 4,
  kTemperamentSurly = 5, kTemperamentFierce = 6,
};

// How an attacker closes in on the player: never (it goes on with its social
// act), from anywhere, from 7 steps or from 15.
enum Approach : uint8_t {
  kApproachNever = 0, kApproachAlways = 1, kApproachNear = 2, kApproachFar = 3,
};

// The hours at which a sleeper wakes by itself.
enum Activity : uint8_t {
  kActiveAtNight = 0, kActiveByDay = 1, kActiveInEvening = 2, kActiveAtDawnAndDusk = 3,
  kActiveAnyHour = 4,
};

// What an attack on one member does to the others: nothing, a herd's alert
// members may react, a pack's alert members take up the fight.
enum GroupRole : uint8_t { kGroupAlone = 1, kGroupHerd = 2, kGroupPack = 3 };

// What a creature waits for: nothing, its timer's acts, or to be told.
enum TimerKind : uint8_t { kTimerNone = 0, kTimerActs = 1, kTimerUntilTold = 2 };

// A person who greets the player once when he comes near; the greeting adds
// kGreeted once it has been said.
enum Greeting : uint8_t { kGreetingFirst = 1, kGreetingAfterAbsence = 2, kGreeted = 10 };

// The creature slots of the scene and the work record. The start of a game
// loads them from the character's files, so the reset of a game leaves them alone.
struct SceneCreatures {
  // The scene's creatures; a slot is empty when its body is 0.
  Creature creature_table[kCreatureSlots]{};
  // The creature number of each slot, 0 for a free slot.
  int32_t slot_numbers[kCreatureSlots]{};
  // The one work record: conversation partner, generator template, roster reads.
  Creature partner_record{};
};
extern SceneCreatures scene_creatures;

// The record as the files hold it, field by field at the offsets above.
Creature read_creature_record(std::span<const uint8_t, kCreatureRecordBytes> bytes);
void write_creature_record(const Creature& creature,
                           std::span<uint8_t, kCreatureRecordBytes> bytes);

// Bounds what a record read from a file may hold out of range, so no rule
// meets it: each number within the range its field list gives it (the days,
// turns, visits, money), and a damaged or edited file's reach past the legs.
void bound_filed_creature(Creature& creature);

// Record n of a creature file (n x 431 bytes in), bounded as above; 0, or -1
// when the file cannot be opened or does not hold the whole record (the
// creature is then untouched).
int read_creature_file_record(const char* path, int n, Creature& creature);
// Writes record n into an existing file; 0 or -1.
int write_creature_file_record(const char* path, int n, const Creature& creature);

// The creature that a slot (0..99) or a creature id (1000..1099) names, or
// nullptr for anything else.
Creature* creature_in_slot(int slot_or_id);
inline int creature_id(int slot) { return slot + kCreatureIdOffset; }

// The slot's alert flag, 0 for an empty slot.
uint8_t creature_alert_flag(int slot);
// Copies a scene slot whole into the partner record (slots above 99 copy
// nothing); returns its argument.
int load_partner_from_slot(int slot);
int load_partner_by_id(int id);
void restore_saved_mode(int slot);
void set_fight_target(int slot, int target_slot);
void add_creature_money(int slot, float amount);

// The first (cry 0) or second cry word: form 0 bare, 1 with "s" ("es" after an
// 's'), 2 with a final 'e' dropped and "ing" added.
std::string creature_cry_verb(int slot, int cry, int form);
std::string cry_verb_form(std::string_view word, int form);
// "a Wolf", "an Elk": record n of the character's "CONSTANT.CRE", read into
// the partner record, with its article.
std::string creature_kind_with_article(int number);
std::string with_article(std::string_view name);

}  // namespace ndv
