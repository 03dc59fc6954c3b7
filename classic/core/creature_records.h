// The working creature file and the one current-creature buffer: a creature is
// read, changed and written back at once. The vocabulary of roles and attitudes
// that the creatures' behaviour and the places rely on.
#pragma once
#include <cstdint>
#include <string>

#include "classic/core/creature_record_layout.h"

namespace classic {

constexpr int kCreatureRecords = 500;

// What a creature is doing or is (the role byte).
enum CreatureRole : uint8_t {
  kRoleNone = 0,
  kRoleTrader = 1,         // vagrant trader
  kRoleThreatened = 2,     // answers the guards' threat
  kRoleRobber = 3,
  kRoleHorse = 4,
  kRoleTied = 5,           // a tied horse
  kRoleUnaware1 = 6,       // notices the hero next
  kRoleUnaware2 = 7,
  kRoleUnaware3 = 8,       // furthest from noticing
  kRoleAsleep = 9,
  kRoleWhore = 10,
  kRoleBarkeeper = 11,
  kRoleShopkeeper = 12,
  kRoleSitting = 13,
  kRolePraying = 14,
  kRoleOnCeiling = 15,
  kRoleBanker = 16,
  kRoleAlchemist = 17,
  kRoleMagician = 18,
  kRoleStandsStill = 19,
  kRoleChained = 20,
  kRoleSlaveKeeper = 21,
  kRoleGuard = 22,
  kRoleHitAndRun = 23,
  kRoleKept = 24,          // this role and above survive flight and alarms
  kRoleDryad = 26,
};

// How a creature feels about the hero (the attitude byte).
enum CreatureAttitude : uint8_t {
  kAttitudeWary = 0,       // 0, 2 and 3 turn hostile on sight
  kAttitudeHostile = 1,
  kAttitudeLeftChase = 2,
  kAttitudeTouchy = 3,
  kAttitudeFriendlyLeast = 4,
  kAttitudeSceptical = 7,  // becomes 5 or 6 on sight
  kAttitudePaidOff = 8,    // a robber that was paid
  kAttitudeWarming = 11,   // becomes 12 on sight
  kAttitudeServing = 12,   // friendly, willing to serve
  kAttitudeFleeing = 13,
};

extern CrdRecord current_creature;

// Reads creature n into the buffer. A number outside 1..500 or past the file's
// end shows "FAILED TO READ CREATURE #n! INFORM TO PROGRAMMER!" (once a session
// for each n), leaves the buffer as it was and answers false; the caller skips
// that creature, and the buffer is never written under that number until n is
// read again.
bool load_crd_record(int n);
void save_crd_record(int n);
// Reads creature n, gives it attitude `mode` (hostile and fleeing also close
// its service) and writes it back; the buffer keeps creature n.
void set_creature_mode(uint8_t mode, int n);
// The creature's name as messages give it: "Some creature" while the hero is
// blind or has no light. Reads creature n into the buffer.
std::string creature_display_name(int n);
// The body part an armour place covers ("" for other numbers); left and right
// are drawn at random.
std::string body_part_word(int number);
// The creature's speech code: the first character of its speech line (0 none).
char speech_code(const CrdRecord& c);

}  // namespace classic
