/*
 * Runs skill rolls against the player's skill table, counting uses and successes and letting a
 * level rise by one on a lucky draw. It also looks up levels, grants fixed rewards, and keeps each
 * creature's familiarity with weapon groups.
 */
#include "ndv/items/skills.h"

#include <cstring>
#include <string>
#include <string_view>

#include "ndv/base/player.h"
#include "ndv/base/random.h"
#include "ndv/base/record_bytes.h"
#include "ndv/creatures/creature.h"
#include "ndv/creatures/skill_roll.h"
#include "ndv/items/object_database.h"

namespace ndv {

namespace {

constexpr int kMaxLevel = 100;
// A name with no matching skill has its uses counted on the last slot.
constexpr int kFallbackSlot = kSkillCount - 1;

template <size_t N>
std::string_view text_of(const char (&field)[N]) {
  // strnlen stops at N, so a field filled to its end without a terminator still reads as N
  // characters.
  return std::string_view(field, strnlen(field, N));
}

std::string_view skill_name(int slot) { return text_of(player.skill_table.names[slot]); }

}  // namespace

int skill_check(int difficulty, std::string_view name, int bonus) {
  SkillTable& skills = player.skill_table;
  int slot = -1;
  for (int i = 0; i < kSkillCount; ++i)
    if (!skill_name(i).empty() && skill_name(i) == name) slot = i;
  bool known = slot >= 0;
  if (!known) slot = kFallbackSlot;
  // A skill the character lacks is rolled at level 0 plus the bonus.
  int level = known ? skills.level[slot] : 0;

  int result = skill_roll(difficulty, level + bonus);
  bool may_learn = true;
  // A stored level above 100 is cut back to 100, and no learning follows. This also applies to the
  // last slot when it is used as the fallback.
  if (skills.level[slot] >= kMaxLevel) {
    skills.level[slot] = kMaxLevel;
    may_learn = false;
  }
  // Both draws are made on every call, so the random sequence that follows does not depend on the
  // result.
  int critical_draw = rnd(2);
  int success_draw = rnd(30);
  bool teaches = (result == kCritical && critical_draw == 1) ||
                 (result == kSuccess && success_draw == 10);
  ++skills.use_count[slot];
  if (result >= kSuccess) ++skills.success_count[slot];
  // A check of a skill the character lacks teaches nothing: its uses are counted
  // on the last slot, but that slot's own skill is not the one practised. The
  // draw is made all the same, so the numbers that follow are the same.
  if (teaches && may_learn) {
    // For example, aptitude 40 and level 60: the level rises only when rnd(100) + 1 is above 20.
    const bool rises = skills.aptitude[slot] + rnd(100) + 1 > skills.level[slot];
    if (rises && known) ++skills.level[slot];
  }
  return result;
}

int skill_level(std::string_view text) {
  for (int i = 0; i < kSkillCount; ++i)
    if (!skill_name(i).empty() && skill_name(i).find(text) != std::string_view::npos)
      return player.skill_table.level[i];
  return kSkillNotFound;
}

void raise_skill(std::string_view name) {
  for (int i = 0; i < kSkillCount; ++i)
    if (!skill_name(i).empty() && skill_name(i) == name && player.skill_table.level[i] < 80)
      player.skill_table.level[i] = uint8_t(player.skill_table.level[i] + 20);
}

int weapon_familiarity(int creature, int weapon_id) {
  constexpr int kNoRoomFamiliarity = 30;
  Creature* c = creature_in_slot(creature);
  if (c == nullptr) return kNoRoomFamiliarity;
  AnyObj(weapon_id);
  std::string_view group = text_of(object_store.current_object.second_text);
  // A group already known returns its stored familiarity unchanged.
  for (int i = 0; i < kWeaponGroups; ++i)
    if (text_of(c->weapon_group[i]) == group) return c->weapon_skill[i];
  for (int i = 0; i < kWeaponGroups; ++i) {
    // An entry whose first byte is zero is free. The new group takes it with a familiarity of 20 +
    // rnd(50).
    if (c->weapon_group[i][0] == 0) {
      std::string name(group);
      record_bytes::set_text(c->weapon_group[i], sizeof c->weapon_group[i], name.c_str());
      c->weapon_skill[i] = uint8_t(20 + rnd(50));
      return c->weapon_skill[i];
    }
  }
  return kNoRoomFamiliarity;
}

}  // namespace ndv
